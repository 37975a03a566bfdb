#include "WindowFixture.h"

#include <QTemporaryDir>

#include <filesystem>

namespace {

// Runs the body with the process's current directory set to the given folder.
class CurrentDirectory {
public:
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
    const std::string directory = std::filesystem::canonical(folder.path().toStdString()).string();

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
    EXPECT_EQ(window.WorkingFolder, "//");
    EXPECT_EQ(window.Database1.Params()[0], "PATH=//Dati");
}

TEST_F(WindowTest, ShowingAgainReplacesTheParameterLineAndResetsTheCount)
{
    TForm1& window = showWindow();
    window.Database1.Params().Add("EXTRA=1");
    window.ImportCount = 5;
    window.hide();
    window.show();
    EXPECT_EQ(window.Database1.Params().Count(), 1u);
    EXPECT_EQ(window.ImportCount, 0);
    EXPECT_EQ(window.WorkingFolder, std::filesystem::current_path().string() + "/");
}
