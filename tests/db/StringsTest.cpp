/*
 * Checks the lookup of NAME=value lines: with OPEN MODE added twice the first value is returned,
 * and an absent name reads like an empty value.
 */
#include "db/DatabaseError.h"
#include "db/TDatabase.h"

#include <gtest/gtest.h>

TEST(Params, ValuesReadsTheFirstLineOfThatName)
{
    db::TDatabase database("Database2");
    database.Params().Add("DATABASE NAME=");
    database.Params().Add("OPEN MODE=READ/WRITE");
    database.Params().Add("OPEN MODE=other");
    EXPECT_EQ(database.Params().Values("DATABASE NAME"), "");
    EXPECT_EQ(database.Params().Values("OPEN MODE"), "READ/WRITE");
    EXPECT_EQ(database.Params().Values("PASSWORD"), "");
}
