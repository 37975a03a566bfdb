// Window tests run on the real application object, on Qt's offscreen platform unless told otherwise.

#include "vcl/Application.h"

#include <gtest/gtest.h>

#include <QByteArray>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    vcl::TApplication application(argv[0]);
    application.Title = "ProceduraImportazione";
    return RUN_ALL_TESTS();
}
