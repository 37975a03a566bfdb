#include "WindowFixture.h"

#include "vcl/Application.h"

#include <QCloseEvent>
#include <QTimer>

namespace {

// Runs the application's loop until something ends it; a loop that never ends fails the test.
bool loopEndsAfter(const std::function<void()>& action)
{
    bool timedOut = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        timedOut = true;
        vcl::Application->exit(1);
    });
    guard.start(5000);
    QTimer::singleShot(0, action);
    const int code = vcl::Application->exec();
    return !timedOut && code == 0;
}

} // namespace

TEST_F(WindowTest, ChiudiAndTheCloseBoxBothEndTheProgram)
{
    // Only the application's main form ends it; the first form created becomes that.
    TForm1* mainForm = nullptr;
    vcl::Application->CreateForm(mainForm);
    ASSERT_EQ(vcl::Application->MainForm(), mainForm);

    mainForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainForm));
    EXPECT_TRUE(loopEndsAfter([&] { mainForm->findChild<QPushButton*>("LMDButton2")->click(); }));

    mainForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainForm));
    EXPECT_TRUE(loopEndsAfter([&] {
        // What the window system sends when the user presses the close box or Alt+F4.
        QCloseEvent closeBox;
        QApplication::sendEvent(mainForm->windowHandle(), &closeBox);
    }));
    EXPECT_TRUE(boxes.empty()) << "closing asks nothing";
}
