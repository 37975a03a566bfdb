/*
 * Checks what showing the window does to the target connection: it takes the current directory as
 * working folder, points Database1 at Dati below it and sets the count to zero. The directory is
 * read at each show, so the tests change it before showWindow, and hide followed by show repeats
 * the set-up.
 */
#include "WindowFixture.h"

#include "tests/support/TargetDatabase.h"
#include "tests/support/TempFolder.h"

#include <QTemporaryDir>

#include <filesystem>

namespace {

// Runs the body with the process's current directory set to the given folder.
class CurrentDirectory {
public:
    // Remembers the old directory before changing it; the destructor goes back even when an
    // assertion ends the test early.
    explicit CurrentDirectory(const std::filesystem::path& folder) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~CurrentDirectory() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

} // namespace

TEST_F(WindowTest, ShowingTheWindowPointsTheTargetAtDatiUnderTheCurrentDirectory)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The current directory is reported with links resolved, so the temporary path must be
    // resolved too for the strings to match.
    const std::string directory = std::filesystem::canonical(folder.path().toStdString()).string();

    // Declared after the temporary folder and so destroyed before it: the process leaves the
    // folder before it is removed.
    CurrentDirectory inFolder(directory);
    TForm1& window = showWindow();
    EXPECT_EQ(window.WorkingFolder, directory + "/");
    ASSERT_EQ(window.Database1.Params().Count(), 1u);
    EXPECT_EQ(window.Database1.Params()[0], "PATH=" + directory + "/Dati");
    EXPECT_EQ(window.ImportCount, 0);
}

TEST_F(WindowTest, AtTheRootTheSeparatorIsStillAdded)
{
    CurrentDirectory atRoot("/");
    TForm1& window = showWindow();
    // The root already ends in a slash and still gets another, giving "//" and then "//Dati".
    EXPECT_EQ(window.WorkingFolder, "//");
    EXPECT_EQ(window.Database1.Params()[0], "PATH=//Dati");
}

TEST_F(WindowTest, ShowingAgainReplacesTheParameterLineAndResetsTheCount)
{
    TForm1& window = showWindow();
    // A stray line and a changed count, so that the second show has something to clear.
    window.Database1.Params().Add("EXTRA=1");
    window.ImportCount = 5;
    window.hide();
    window.show();
    EXPECT_EQ(window.Database1.Params().Count(), 1u);
    EXPECT_EQ(window.ImportCount, 0);
    EXPECT_EQ(window.WorkingFolder, std::filesystem::current_path().string() + "/");
}

TEST_F(WindowTest, ShowingTheWindowWhileTheTargetIsConnectedClosesItAndItsQueriesFirst)
{
    testsupport::TempFolder root;
    testsupport::makeTargetFolder(root.path(), "insert into magazzini (id, nome) values (1, 'Sede');");
    CurrentDirectory inFolder(root.path());
    TForm1& window = showWindow();
    // Opening the queries is what connects the database; two are left open to show that both are
    // closed.
    window.Query3.SetSQL("select id,nome from magazzini order by id");
    window.Query3.Open();
    window.Query1.SetSQL("select id from listini");
    window.Query1.Open();
    ASSERT_TRUE(window.Database1.Connected());
    window.ImportCount = 3;

    window.hide();
    window.show();
    EXPECT_FALSE(window.Database1.Connected());
    EXPECT_FALSE(window.Query1.Active());
    EXPECT_FALSE(window.Query3.Active());
    EXPECT_EQ(window.Database1.Params().Lines(),
              std::vector<std::string>{"PATH=" + std::filesystem::current_path().string() + "/Dati"});
    EXPECT_EQ(window.ImportCount, 0);
    EXPECT_TRUE(boxes.empty());
}
