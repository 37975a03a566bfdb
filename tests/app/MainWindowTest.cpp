/*
 * Checks the main window as the user first meets it: its starting state, tab order, layout, frame
 * and keyboard handling. Each test finds the controls by object name through the fixture, and the
 * layout test walks a table of designed positions, scaling each one to the current font. Several
 * checks depend on the keyboard focus, so they need the active window that showWindow waits for.
 */
#include "WindowFixture.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// One row of the designed layout. The position is relative to the named parent, as
// QWidget::geometry reports it, and the numbers are unscaled design pixels.
struct DesignedControl {
    const char* name;
    const char* parent;
    int left, top, width, height;
    const char* caption; // nullptr: no caption to check
};

// The layout as designed, at a text height of 13 pixels.
const DesignedControl designedControls[] = {
    {"GroupBox1", "Form1", 8, 8, 409, 137, "Percorso della base dati di Brivon 3"},
    {"Edit1", "GroupBox1", 8, 48, 385, 21, nullptr},
    {"LMDButton4", "GroupBox1", 8, 80, 89, 25, "&Cerca database"},
    {"LMDButton3", "GroupBox1", 104, 80, 113, 25, "&Test collegamento"},
    {"GroupBox2", "Form1", 8, 152, 409, 137, "Importazione dati"},
    {"CheckBox1", "GroupBox2", 8, 24, 137, 17, "Anagrafica Clienti"},
    {"CheckBox2", "GroupBox2", 8, 48, 145, 17, "Anagrafica Fornitori"},
    {"CheckBox3", "GroupBox2", 8, 72, 145, 17, "Rubrica"},
    {"CheckBox4", "GroupBox2", 8, 96, 145, 17, "Anagrafica Articoli"},
    {"ListBox1", "GroupBox2", 176, 16, 217, 113, nullptr},
    {"LMDButton1", "Form1", 8, 296, 137, 33, "&Inizia importazione dati"},
    {"LMDButton2", "Form1", 344, 296, 73, 33, "&Chiudi"},
};

// Check boxes and push buttons both come through QAbstractButton. The text keeps its ampersand, so
// the table's captions are written with it; any other widget gives an empty string.
QString captionOf(QWidget* widget)
{
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->title();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    return {};
}

} // namespace

TEST_F(WindowTest, StartsEmptyUncheckedWithTheStartButtonDisabledAndTheFocusOnTheTest)
{
    TForm1& window = showWindow();
    EXPECT_EQ(window.windowTitle(), "Procedura di importazione");
    EXPECT_TRUE(pathBox()->text().isEmpty());
    EXPECT_EQ(progressList()->count(), 0);
    for (const char* name : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"})
        EXPECT_FALSE(control<QCheckBox>(name)->isChecked()) << name;
    EXPECT_FALSE(button("LMDButton1")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), button("LMDButton3"));
}

TEST_F(WindowTest, CountIsZeroBeforeTheWindowIsShown)
{
    // Built directly and never shown, because showing the window is what fills WorkingFolder.
    TForm1 window;
    EXPECT_EQ(window.ImportCount, 0);
    EXPECT_TRUE(window.WorkingFolder.empty());
}

TEST_F(WindowTest, TabVisitsTheControlsInTheDesignedOrderSkippingTheDisabledStartButton)
{
    showWindow();
    // The walk starts from LMDButton3, which has the focus at first, and its nine steps come full
    // circle back to it.
    const std::vector<const char*> withStartDisabled = {"Edit1",     "LMDButton4", "CheckBox1", "CheckBox2", "CheckBox3",
                                                        "ListBox1",  "CheckBox4",  "LMDButton2", "LMDButton3"};
    for (const char* expected : withStartDisabled) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Each key goes to whatever has the focus, so after one wrong step the later ones would
        // mean nothing; the assertion stops there.
        ASSERT_EQ(QApplication::focusWidget()->objectName().toStdString(), expected);
    }

    // Going back from LMDButton3 shows where the start button belongs once enabled: between
    // CheckBox4 and LMDButton2.
    button("LMDButton1")->setEnabled(true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "LMDButton2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "LMDButton1");
}

TEST_F(WindowTest, EveryControlSitsWhereDesignedScaledToTheFontsTextHeight)
{
    TForm1& window = showWindow();
    const double scale = window.ScaleFactor();
    EXPECT_DOUBLE_EQ(scale, QFontMetrics(window.font()).height() / 13.0);
    // Allows one pixel for rounding. With a text height of 16, the designed width 409 becomes 409
    // * 16 / 13 = 503.4, so 503 and 504 both pass.
    const auto near = [scale](int actual, int designed) { return std::abs(actual - designed * scale) <= 1.0; };

    EXPECT_TRUE(near(window.width(), 426)) << window.width();
    EXPECT_TRUE(near(window.height(), 342)) << window.height();
    for (const auto& designed : designedControls) {
        QWidget* widget = control<QWidget>(designed.name);
        // The lookup only records a failure and still returns null, so the test has to stop before
        // the pointer is used.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), designed.parent) << designed.name;
        const QRect g = widget->geometry();
        EXPECT_TRUE(near(g.x(), designed.left) && near(g.y(), designed.top) && near(g.width(), designed.width) &&
                    near(g.height(), designed.height))
            << designed.name << " at " << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
        if (designed.caption) {
            EXPECT_EQ(captionOf(widget).toStdString(), designed.caption) << designed.name;
        }
        EXPECT_TRUE(widget->isVisible()) << designed.name;
    }

    auto* label = control<QLabel>("Label1");
    EXPECT_EQ(label->text(), "Specificare il percorso del file: PBriv3.mdb");
    EXPECT_TRUE(near(label->x(), 8) && near(label->y(), 24));
    EXPECT_EQ(label->width(), label->sizeHint().width()) << "the label sizes itself to its caption";
}

TEST_F(WindowTest, HasAFixedFrameWithACloseBoxAndNoMinimiseOrMaximise)
{
    TForm1& window = showWindow();
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.size(), window.minimumSize());
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // The position is compared in plain pixels, without the scale factor that applies to the
    // sizes.
    EXPECT_EQ(window.pos(), QPoint(272, 151));
}

TEST_F(WindowTest, AltCOpensTheFileDialogAndChiudiHasNoAccessKey)
{
    TForm1& window = showWindow();
    QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
    // Qt animates a button pressed by its shortcut, so the click arrives a little later and has to
    // be waited for. Both captions mark the C, and Qt presses neither button when two share a
    // shortcut, which is why Chiudi must have none.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.size() == 1; }, 2000)) << "Alt+C did not press Cerca database";
    EXPECT_TRUE(window.isVisible()) << "Alt+C must not close the window";
    EXPECT_TRUE(button("LMDButton2")->shortcut().isEmpty());
    EXPECT_EQ(button("LMDButton4")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_C));
}

TEST_F(WindowTest, EscapePressesNothingAndEnterOnlyTheFocusedButton)
{
    TForm1& window = showWindow();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Leaves time for a delayed reaction to Escape, such as a close or an animated click, before
    // checking that nothing happened.
    QTest::qWait(50);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(dialogs.empty());

    // Enter in the path box presses no button.
    pathBox()->setFocus();
    QTest::keyClick(pathBox(), Qt::Key_Return);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(dialogs.empty());

    // Enter on "Cerca database" presses it, and only it.
    button("LMDButton4")->setFocus();
    QTest::keyClick(button("LMDButton4"), Qt::Key_Return);
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(boxes.empty());

    // Qt can press a default button on Enter while the focus is elsewhere, and an auto-default
    // button can take on that role, so no push button may be either.
    for (QPushButton* any : window.findChildren<QPushButton*>()) {
        EXPECT_FALSE(any->isDefault()) << any->objectName().toStdString();
        EXPECT_FALSE(any->autoDefault()) << any->objectName().toStdString();
    }
}
