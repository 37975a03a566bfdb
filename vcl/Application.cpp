#include "vcl/Application.h"

#include "vcl/Dialogs.h"
#include "vcl/Exception.h"
#include "vcl/ExceptionText.h"
#include "vcl/Form.h"

namespace vcl {

TApplication* Application = nullptr;

namespace {

// QApplication keeps references to argc and argv for its whole life: give it the program's
// path alone, so that no argument, not even one of Qt's own options, changes anything.
int argumentCount = 1;
char* programArguments[] = {nullptr, nullptr};

int& programPathOnly(const char* programPath)
{
    programArguments[0] = const_cast<char*>(programPath);
    return argumentCount;
}

} // namespace

TApplication::TApplication(const char* programPath)
    : QApplication(programPathOnly(programPath), programArguments)
{
    Application = this;
}

TApplication::~TApplication()
{
    // The forms go first, while the application they belong to still exists.
    forms_.clear();
    Application = nullptr;
}

void TApplication::adopt(std::unique_ptr<TForm> form)
{
    if (!mainForm_)
        mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    mainForm_->show();
    exec();
}

void TApplication::Terminate()
{
    quit();
}

void TApplication::MessageBox(const std::string& text, const std::string& caption, int flags)
{
    ShowMessageBox({text, caption, flags});
}

void TApplication::ShowException(const std::exception& exception)
{
    MessageBox(ExceptionBoxText(exception.what()), Title, MB_ICONSTOP);
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const EAbort&) {
        // A deliberate silent stop: nothing to tell the user.
    } catch (const std::exception& exception) {
        ShowException(exception);
    }
    return true;
}

} // namespace vcl
