#pragma once

#include <QApplication>

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

class TForm;

// The application object: owns the forms, runs the message loop, and is where an exception
// that escapes an event handler ends up, shown in the exception box while the program goes on.
class TApplication : public QApplication {
    Q_OBJECT
public:
    // Command-line arguments are not read, Qt's own options included.
    explicit TApplication(const char* programPath);
    ~TApplication() override;

    // The program's name: the caption of the exception box.
    std::string Title;

    // Builds a form that the application owns; the first one becomes the main form.
    // The variable is null again when the construction fails.
    template <class Form>
    void CreateForm(Form*& variable)
    {
        variable = nullptr;
        auto form = std::make_unique<Form>();
        variable = form.get();
        adopt(std::move(form));
    }

    TForm* MainForm() const { return mainForm_; }

    // Shows the main form and handles events until Terminate.
    void Run();
    void Terminate();

    // A modal box with one OK button; flags as the Windows message box takes them.
    void MessageBox(const std::string& text, const std::string& caption, int flags);
    // The exception box: the message (period rule applied), the title as caption, a stop icon.
    void ShowException(const std::exception& exception);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void adopt(std::unique_ptr<TForm> form);

    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
};

// The one application object, set while it exists.
extern TApplication* Application;

} // namespace vcl
