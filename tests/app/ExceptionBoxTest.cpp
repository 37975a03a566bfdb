/*
 * Checks how exceptions reach the user: first the rule that completes the text, then a failing
 * button handler, the real message boxes and the event dispatch. Most window tests read the boxes
 * recorded through a hook; one removes the hook to look at the actual QMessageBox. The handler is
 * made to fail by a password file with too wide permissions, which must be in place before the
 * click.
 */
#include "WindowFixture.h"

#include "vcl/Application.h"
#include "vcl/Exception.h"
#include "vcl/ExceptionText.h"

#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <fstream>

// The last character decides. '2', ':' and '?' come after '.' in ASCII and get a period; '!', ')',
// '-' and the blank come before it and do not. The last byte of "à" is above 127 and must count as
// above the period, which a comparison of signed chars would get wrong. An empty message stays
// empty.
TEST(ExceptionBoxText, AddsAPeriodOnlyAfterACharacterAbovePeriod)
{
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Field 'Codice' not found", "Field 'Codice' not found."},
        {"Impossibile aprire il file.", "Impossibile aprire il file."},
        {"", ""},
        {"Errore 42", "Errore 42."},
        {"Percorso:", "Percorso:."},
        {"Davvero?", "Davvero?."},
        {"Attenzione!", "Attenzione!"},
        {"(vedi sopra)", "(vedi sopra)"},
        {"finisce con un blank ", "finisce con un blank "},
        {"Unità", "Unità."},
        {"riga-", "riga-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vcl::ExceptionBoxText(c.message), c.shown) << '"' << c.message << '"';
}

namespace {

// A password file that others can read makes the connection test fail inside its handler.
class UnsafePasswordFile {
public:
    UnsafePasswordFile()
    {
        const std::string config = folder_.path().toStdString();
        std::filesystem::create_directories(config + "/ProceduraImportazione");
        path_ = config + "/ProceduraImportazione/password";
        std::ofstream(path_) << "segreto\n";
        // Replaces the permissions outright, giving 0640 whatever the umask; the group's read bit
        // is what makes the file unacceptable.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                std::filesystem::perms::group_read);
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        ::unsetenv("BRIVON3_PASSWORD");
    }
    ~UnsafePasswordFile() { ::unsetenv("XDG_CONFIG_HOME"); }
    const std::string& path() const { return path_; }

private:
    // Removed after the destructor's body has run, so the variable no longer points at the folder
    // when it goes.
    QTemporaryDir folder_;
    std::string path_;
};

} // namespace

TEST_F(WindowTest, AnExceptionInAHandlerIsShownInTheExceptionBoxAndTheProgramGoesOn)
{
    UnsafePasswordFile unsafe;
    TForm1& window = showWindow();
    // The name passes the check and the file need not exist: the password file fails before the
    // source is opened.
    pathBox()->setText("/somewhere/PBriv3.mdb");
    QTest::mouseClick(button("LMDButton3"), Qt::LeftButton);

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "ProceduraImportazione");
    EXPECT_EQ(boxes[0].flags, vcl::MB_ICONSTOP);
    // The box names the password file, not the database.
    EXPECT_NE(boxes[0].text.find(unsafe.path()), std::string::npos) << boxes[0].text;
    EXPECT_EQ(boxes[0].text.back(), '.');
    EXPECT_EQ(boxes[0].text.find("segreto"), std::string::npos) << "the password must never be shown";
    EXPECT_FALSE(button("LMDButton1")->isEnabled());

    // Still alive: the next click is handled as usual.
    EXPECT_TRUE(window.isVisible());
    pathBox()->setText("");
    // The password file is still unacceptable, so a second box shows that the handler ran again.
    QTest::mouseClick(button("LMDButton3"), Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 2u);
}

TEST_F(WindowTest, TheRealBoxesHaveTheirCaptionIconAndOneOkButton)
{
    TForm1& window = showWindow();
    // Without the hook a real modal box opens, and the click that causes it does not return until
    // the box is closed.
    vcl::MessageBoxHook = nullptr;

    struct Seen {
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QString text;
    };
    std::vector<Seen> seen;
    // Reads the box that is up and presses its OK, as a user would.
    std::function<void()> closeTheBox = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, closeTheBox);
            return;
        }
        // Read before the click on OK, which closes the box.
        seen.push_back({box->windowTitle(), box->icon(), box->standardButtons(), box->text()});
        box->button(QMessageBox::Ok)->click();
    };

    // The program's own message: no icon.
    QTimer::singleShot(10, closeTheBox);
    pathBox()->setText("");
    QTest::mouseClick(button("LMDButton3"), Qt::LeftButton);

    // An exception: the stop icon, the application's title as caption.
    UnsafePasswordFile unsafe;
    // The path box is still empty, a name that would be refused; that the exception shows instead
    // means the password file is read before the name is checked.
    QTimer::singleShot(10, closeTheBox);
    QTest::mouseClick(button("LMDButton3"), Qt::LeftButton);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, "Procedura di importazione");
    EXPECT_EQ(seen[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(seen[0].text, "Il database impostato non è il database di Brivon 3");
    EXPECT_EQ(seen[1].title, "ProceduraImportazione");
    EXPECT_EQ(seen[1].icon, QMessageBox::Critical);
    EXPECT_EQ(seen[1].buttons, QMessageBox::Ok);
    EXPECT_TRUE(window.isVisible());
}

namespace {

// An object whose event handling fails the way a handler can.
class Throwing : public QObject {
public:
    explicit Throwing(std::function<void()> fail) : fail_(std::move(fail)) {}
    bool event(QEvent*) override
    {
        fail_();
        return true;
    }

private:
    std::function<void()> fail_;
};

} // namespace

TEST_F(WindowTest, TheEventDispatchShowsStandardExceptionsAndDropsAnAbort)
{
    // An EAbort ends the handler silently, so no box is expected. The other texts are what() with
    // the period added.
    const struct {
        std::function<void()> fail;
        std::vector<std::string> shown;
    } cases[] = {
        {[] { throw vcl::EAbort(); }, {}},
        {[] { throw std::bad_alloc(); }, {"std::bad_alloc."}},
        {[] { throw std::runtime_error("Disco pieno"); }, {"Disco pieno."}},
    };
    for (const auto& c : cases) {
        boxes.clear();
        Throwing receiver(c.fail);
        QEvent event(QEvent::User);
        // The event is delivered through the application's notify, where the exception has to be
        // caught; otherwise it would leave sendEvent and end the test.
        QApplication::sendEvent(&receiver, &event);
        std::vector<std::string> shown;
        for (const auto& box : boxes) {
            EXPECT_EQ(box.caption, "ProceduraImportazione");
            shown.push_back(box.text);
        }
        EXPECT_EQ(shown, c.shown);
    }
}
