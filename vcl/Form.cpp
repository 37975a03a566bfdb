/*
 * Fits a window to the font it really gets and gives it the habits of a dialog. Scaling and access
 * keys both walk the tree of child widgets as it stands at that moment, so a form should call them
 * once its controls exist. Both walks leave out children that are windows themselves. The event
 * handlers announce the form through shown and end the application when the main form closes.
 */
#include "vcl/Form.h"

#include "vcl/Application.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QSet>

namespace vcl {

namespace {

// Windows' MulDiv: the product over the divisor, rounded half away from zero.
int scaled(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    // Adding half the divisor, with the product's sign, turns truncation into rounding: 5 * 3 / 2
    // becomes (15 + 1) / 2 = 8, and -5 gives -8. The divisor must be positive.
    return static_cast<int>((product + (product >= 0 ? denominator / 2 : -denominator / 2)) / denominator);
}

void scaleChildren(QWidget* parent, int numerator, int denominator)
{
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow())
            continue;
        const QRect g = widget->geometry();
        widget->setGeometry(scaled(g.x(), numerator, denominator), scaled(g.y(), numerator, denominator),
                            scaled(g.width(), numerator, denominator), scaled(g.height(), numerator, denominator));
        // A label keeps its scaled position, but its size then follows its text.
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->adjustSize();
        scaleChildren(widget, numerator, denominator);
    }
}

// Depth first, in creation order: the order in which Windows looks for an access key.
void collectButtons(QWidget* parent, QList<QAbstractButton*>& buttons)
{
    for (QObject* child : parent->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow()) {
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                buttons << button;
            collectButtons(widget, buttons);
        }
    }
}

} // namespace

TForm::TForm(QWidget* parent) : QWidget(parent) {}

void TForm::SetDialogBorder()
{
    // Changing the flags makes a new native window, which forgets where the old one stood.
    const QPoint position = pos();
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    move(position);
    // Freezes the current size, so ScaleToFont has to come first: a later resize could not change
    // it.
    setFixedSize(size());
}

void TForm::ScaleToFont(int designTextHeight)
{
    const int textHeight = QFontMetrics(font()).height();
    scaleFactor_ = static_cast<double>(textHeight) / designTextHeight;
    // Works from the current geometry, so a second call would scale again. With a design height of
    // 13 and a real one of 16, a width of 400 becomes 492.
    resize(scaled(width(), textHeight, designTextHeight), scaled(height(), textHeight, designTextHeight));
    scaleChildren(this, textHeight, designTextHeight);
}

void TForm::ResolveAccessKeys()
{
    QList<QAbstractButton*> buttons;
    collectButtons(this, buttons);
    QSet<QKeySequence> taken;
    for (QAbstractButton* button : buttons) {
        const QKeySequence key = button->shortcut();
        if (key.isEmpty())
            continue;
        // If two buttons both claim Alt+O, the one met first keeps it and the other is left
        // without a shortcut.
        if (taken.contains(key))
            button->setShortcut(QKeySequence());
        else
            taken.insert(key);
    }
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as a restore after minimising, and do
    // not emit the signal.
    if (!event->spontaneous())
        emit shown();
}

void TForm::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}

} // namespace vcl
