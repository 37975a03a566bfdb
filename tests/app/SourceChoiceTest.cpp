/*
 * Checks how the path box gets its text from the file dialog. The first tests queue their answers
 * in dialogAnswers, one for each opening, and inspect the requests the hook recorded; the last
 * removes the hook and works the real dialog from a timer.
 */
#include "WindowFixture.h"

#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

TEST_F(WindowTest, ConfirmedFileReplacesThePathBoxWhatever)
{
    showWindow();
    pathBox()->setText("/typed/by/hand/old.mdb");
    dialogAnswers = {"/home/user/vecchio/Archivio.mdb"};
    button("LMDButton4")->click();

    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].fileName, "*.mdb");
    EXPECT_EQ(dialogs[0].filter, "mdb|*.mdb");
    // Any name is accepted here; only the connection test checks it.
    EXPECT_EQ(pathBox()->text(), "/home/user/vecchio/Archivio.mdb");
    EXPECT_FALSE(button("LMDButton1")->isEnabled());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(WindowTest, CancellingLeavesThePathBoxAsItWas)
{
    showWindow();
    for (const char* before : {"", "/typed/PBriv3.mdb"}) {
        pathBox()->setText(before);
        // An empty answer stands for Cancel; each click uses up one, so it is queued again for
        // each starting text.
        dialogAnswers = {std::nullopt};
        button("LMDButton4")->click();
        EXPECT_EQ(pathBox()->text(), before);
    }
}

TEST_F(WindowTest, TheDialogStartsFromTheLastConfirmedFileNotFromThePathBox)
{
    showWindow();
    // The answers are taken in this order: confirm, cancel, confirm. The second and third openings
    // must therefore both start from the first file.
    dialogAnswers = {"/data/first/PBriv3.mdb", std::nullopt, "/data/second/none-yet.mdb"};
    button("LMDButton4")->click();
    pathBox()->setText("/typed/elsewhere/PBriv3.mdb");
    button("LMDButton4")->click(); // cancelled: the starting point stays
    button("LMDButton4")->click();

    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(dialogs[1].fileName, "/data/first/PBriv3.mdb");
    EXPECT_EQ(dialogs[2].fileName, "/data/first/PBriv3.mdb");
    EXPECT_EQ(pathBox()->text(), "/data/second/none-yet.mdb");
}

TEST_F(WindowTest, TheRealDialogListsMdbFilesAndReturnsATypedNameOfAFileThatDoesNotExist)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    showWindow();
    vcl::OpenDialogHook = nullptr;
    const QString typed = folder.path() + "/PBriv3.mdb"; // the folder exists, the file does not

    QStringList filters;
    QString title;
    // The click below blocks while the modal dialog is open, so a timer has to answer it from the
    // dialog's own event loop. Until the dialog is active, the function tries again every 10 ms.
    std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, answer);
            return;
        }
        filters = dialog->nameFilters();
        title = dialog->windowTitle();
        dialog->selectFile(typed);
        // QFileDialog::accept is protected, so it is invoked by name.
        QMetaObject::invokeMethod(dialog, "accept");
    };
    QTimer::singleShot(10, answer);
    button("LMDButton4")->click();

    EXPECT_EQ(filters, QStringList{"mdb (*.mdb)"});
    EXPECT_FALSE(title.isEmpty()) << "the dialog carries the platform's own title";
    EXPECT_EQ(pathBox()->text(), typed);
}
