/*
 * Clicks the window's connection test button against source databases written for the occasion.
 * Each test puts a path in the path box, clicks, and then judges three things: the recorded
 * message boxes, the state and parameters of Database2, and whether LMDButton1 is enabled. The
 * boxes pile up from click to click, so a test that clicks more than once clears them or counts on
 * the total. The password comes from an environment variable or a file under XDG_CONFIG_HOME, both
 * of which belong to the whole process and are therefore set and unset around each test.
 */
#include "WindowFixture.h"

#include "tools/mdbwriter/MdbWriter.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr const char* Mismatch = "Il database impostato non è il database di Brivon 3";

class ConnectionTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ::unsetenv("BRIVON3_PASSWORD");
        ::setenv("XDG_CONFIG_HOME", folder.path().toUtf8().constData(), 1);
        // Shown only once the environment points at the empty temporary folder, so that a password
        // set up on the developer's machine cannot change the outcome.
        showWindow();
    }
    void TearDown() override
    {
        ::unsetenv("BRIVON3_PASSWORD");
        ::unsetenv("XDG_CONFIG_HOME");
        WindowTest::TearDown();
    }

    // An old-version file with one customer table, protected by the given password.
    std::string makeSource(const std::string& name, const std::string& password = {},
                           mdbwriter::Format format = mdbwriter::Format::Jet4)
    {
        mdbwriter::Database database;
        database.format = format;
        database.password = password;
        database.tables.push_back({"Anagrafica Clienti", {{"Codice"}, {"Denominazione"}}, {{std::string("C1"), std::string("Rossi")}}});
        const std::string path = folder.path().toStdString() + "/" + name;
        mdbwriter::write(database, path);
        return path;
    }

    // The click is handled before mouseClick returns, so callers can check the result at once.
    // Boxes of earlier clicks are kept.
    void testConnection(const std::string& path)
    {
        pathBox()->setText(QString::fromStdString(path));
        QTest::mouseClick(button("LMDButton3"), Qt::LeftButton);
    }

    // By position: 0 is the database name, 1 the open mode, 2 the password.
    std::vector<std::string> sourceParams() const { return form->Database2.Params().Lines(); }

    // Googletest builds a fixture for each test, so each one starts with an empty folder, which is
    // removed with its files after TearDown.
    QTemporaryDir folder;
};

} // namespace

TEST_F(ConnectionTest, APathNotEndingInTheExpectedNameIsRefusedBeforeAnythingOpens)
{
    // A file that does exist, so that the path with a blank after it can fail only because of its
    // ending.
    const std::string existing = makeSource("PBriv3.mdb");
    const std::string folderPath = folder.path().toStdString();
    const std::string cases[] = {
        "",                           // empty
        "Briv3.mdb",                  // nine characters
        folderPath + "/PBRIV3.MDB",   // another letter case
        folderPath + "/pbriv3.mdb",   //
        existing + " ",               // a blank after the name
        folderPath + "/PBriv3.mdb.bak",
    };
    for (const std::string& path : cases) {
        boxes.clear();
        testConnection(path);
        ASSERT_EQ(boxes.size(), 1u) << '"' << path << '"';
        EXPECT_EQ(boxes[0].text, Mismatch);
        EXPECT_EQ(boxes[0].caption, "Procedura di importazione");
        EXPECT_EQ(boxes[0].flags, vcl::MB_OK);
        // The parameters are filled in even for a refused path. The password is empty because
        // neither the variable nor a password file exists here.
        EXPECT_EQ(sourceParams(), (std::vector<std::string>{"DATABASE NAME=" + path, "OPEN MODE=READ/WRITE", "PASSWORD="}));
        EXPECT_FALSE(form->Database2.Connected());
        EXPECT_FALSE(button("LMDButton1")->isEnabled());
    }
}

TEST_F(ConnectionTest, AnExistingFileWhoseNameEndsInTheExpectedOneConnectsSilently)
{
    // The second name shows that only the ending counts: "VecchioPBriv3.mdb" still ends in
    // "PBriv3.mdb".
    for (const std::string& path : {makeSource("PBriv3.mdb"), makeSource("VecchioPBriv3.mdb")}) {
        // Without this the connection of the first round could pass for one made by the second.
        form->Database2.Close();
        testConnection(path);
        EXPECT_TRUE(boxes.empty()) << path;
        EXPECT_TRUE(form->Database2.Connected()) << path;
        EXPECT_TRUE(button("LMDButton1")->isEnabled());
        EXPECT_EQ(progressList()->count(), 0);
    }
}

TEST_F(ConnectionTest, TheBareFileNameIsFoundInTheCurrentDirectory)
{
    makeSource("PBriv3.mdb");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path().toStdString());
    testConnection("PBriv3.mdb");
    // The current directory belongs to the whole process, so it is put back before anything is
    // checked.
    std::filesystem::current_path(previous);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(form->Database2.Connected());
}

TEST_F(ConnectionTest, AMissingFileShowsTheEnginesErrorAndLeavesTheStartButtonAlone)
{
    // The name is the expected one, but the folder "nessuna" is never created, so the name check
    // passes and the failure comes from opening.
    const std::string missing = folder.path().toStdString() + "/nessuna/PBriv3.mdb";
    testConnection(missing);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "ProceduraImportazione");
    EXPECT_EQ(boxes[0].flags, vcl::MB_ICONSTOP);
    EXPECT_NE(boxes[0].text.find(missing), std::string::npos) << boxes[0].text;
    EXPECT_FALSE(form->Database2.Connected());
    EXPECT_FALSE(button("LMDButton1")->isEnabled());

    // After a success, a failing test leaves the start button enabled.
    boxes.clear();
    testConnection(makeSource("PBriv3.mdb"));
    ASSERT_TRUE(button("LMDButton1")->isEnabled());
    testConnection(missing);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(button("LMDButton1")->isEnabled());
}

TEST_F(ConnectionTest, ASecondTestDisconnectsFirstAndUsesThePathNowInTheBox)
{
    const std::string first = makeSource("PBriv3.mdb");
    testConnection(first);
    ASSERT_TRUE(form->Database2.Connected());

    testConnection(first);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(form->Database2.Connected());

    // A refused name after a success: disconnected, the start button stays, the new lines stay.
    const std::string refused = folder.path().toStdString() + "/altro.mdb";
    // The first file was still connected, so ending up disconnected shows that the old connection
    // is closed even when the new name is refused.
    testConnection(refused);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(form->Database2.Connected());
    EXPECT_TRUE(button("LMDButton1")->isEnabled());
    EXPECT_EQ(sourceParams()[0], "DATABASE NAME=" + refused);
}

TEST_F(ConnectionTest, ThePasswordSettingMustMatchTheFilesPassword)
{
    for (auto format : {mdbwriter::Format::Jet3, mdbwriter::Format::Jet4}) {
        const std::string path = makeSource("PBriv3.mdb", "Segreto1", format);
        struct {
            const char* setting; // nullptr: not set at all
            bool connects;
        } cases[] = {{"Segreto1", true}, {"segreto1", false}, {"", false}, {nullptr, false}};
        // The matching password comes first, so each later case must also drop the connection made
        // before it. "segreto1" differs from the file's password only in the case of one letter.
        for (const auto& c : cases) {
            boxes.clear();
            if (c.setting)
                ::setenv("BRIVON3_PASSWORD", c.setting, 1);
            else
                ::unsetenv("BRIVON3_PASSWORD");
            testConnection(path);
            EXPECT_EQ(form->Database2.Connected(), c.connects) << (c.setting ? c.setting : "(unset)");
            if (c.connects) {
                EXPECT_TRUE(boxes.empty());
                continue;
            }
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].flags, vcl::MB_ICONSTOP);
            EXPECT_EQ(boxes[0].text.find("Segreto1"), std::string::npos) << "the password must never be shown";
            // Neither the file's password nor the wrong one that was tried may appear.
            EXPECT_EQ(boxes[0].text.find("segreto1"), std::string::npos) << "the password must never be shown";
        }
    }
}

TEST_F(ConnectionTest, ThePasswordFileIsReadWhenTheVariableIsUnset)
{
    const std::string path = makeSource("PBriv3.mdb", "dal file");
    const std::string config = folder.path().toStdString() + "/ProceduraImportazione";
    std::filesystem::create_directories(config);
    {
        // The unnamed stream is closed at the end of the statement, so the text is on disk before
        // the permissions change.
        std::ofstream(config + "/password") << "dal file\n";
    }
    // Set explicitly because the umask may leave the file readable by others, which makes the
    // connection test fail.
    std::filesystem::permissions(config + "/password",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    testConnection(path);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(form->Database2.Connected());
    // The line break that ends the file is not part of the password, but the blank inside it is.
    EXPECT_EQ(sourceParams()[2], "PASSWORD=dal file");
}
