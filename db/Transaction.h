#pragma once

#include "db/TDatabase.h"

namespace db {

// Makes a group of statements land whole or not at all: the transaction starts with the
// guard and is rolled back when the guard goes out of scope without Commit(), for instance
// while an exception unwinds through it.
class Transaction {
public:
    explicit Transaction(TDatabase& database) : database_(database) { database_.StartTransaction(); }

    ~Transaction()
    {
        if (committed_ || !database_.InTransaction())
            return;
        try {
            database_.Rollback();
        } catch (...) {
            // A destructor must not throw; the failure that brought us here is the one to report.
        }
    }

    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit()
    {
        database_.Commit();
        committed_ = true;
    }

private:
    TDatabase& database_;
    bool committed_ = false;
};

} // namespace db
