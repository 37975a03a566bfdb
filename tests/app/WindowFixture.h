#pragma once

// A freshly built and shown main window, with every message box and file dialog answered
// by the test instead of a person.

#include "Unit1.h"
#include "vcl/Dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vcl::MessageBoxHook = [this](const vcl::MessageBoxRequest& request) { boxes.push_back(request); };
        vcl::OpenDialogHook = [this](const vcl::OpenDialogRequest& request) {
            dialogs.push_back(request);
            std::optional<std::string> answer;
            if (!dialogAnswers.empty()) {
                answer = dialogAnswers.front();
                dialogAnswers.erase(dialogAnswers.begin());
            }
            return answer;
        };
    }

    void TearDown() override
    {
        form.reset();
        vcl::MessageBoxHook = nullptr;
        vcl::OpenDialogHook = nullptr;
    }

    // Builds the window and shows it as the application does, then waits until it is active.
    TForm1& showWindow()
    {
        form = std::make_unique<TForm1>();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }

    template <class Widget>
    Widget* control(const char* name) const
    {
        auto* widget = form->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QPushButton* button(const char* name) const { return control<QPushButton>(name); }
    QLineEdit* pathBox() const { return control<QLineEdit>("Edit1"); }
    QListWidget* progressList() const { return control<QListWidget>("ListBox1"); }

    std::unique_ptr<TForm1> form;
    std::vector<vcl::MessageBoxRequest> boxes;
    std::vector<vcl::OpenDialogRequest> dialogs;
    // What the user picks at each opening of the file dialog; nothing means Cancel.
    std::vector<std::optional<std::string>> dialogAnswers;
};
