// The program's entry: the application object, the main window, the message loop.

#include "Unit1.h"
#include "vcl/Application.h"

#include <exception>

int main(int, char* argv[])
{
    vcl::TApplication application(argv[0]);
    try {
        application.Title = "ProceduraImportazione";
        application.CreateForm(Form1);
        application.Run();
    } catch (const std::exception& exception) {
        application.ShowException(exception);
    }
    return 0;
}
