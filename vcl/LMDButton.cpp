/*
 * Keeps the button from becoming a default button and makes Return without modifiers click it;
 * everything else goes to QPushButton.
 */
#include "vcl/LMDButton.h"

#include <QKeyEvent>

namespace vcl {

TLMDButton::TLMDButton(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
}

void TLMDButton::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace vcl
