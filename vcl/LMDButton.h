#pragma once

#include <QPushButton>

namespace vcl {

// A plain push button as the program's dialogs know it: never a default button, and Enter
// presses it only while it has the focus (a Qt button outside a QDialog would ignore Enter).
class TLMDButton : public QPushButton {
    Q_OBJECT
public:
    explicit TLMDButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace vcl

using vcl::TLMDButton;
