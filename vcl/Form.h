#pragma once

#include <QWidget>

namespace vcl {

// A top-level window laid out at a design text height and scaled to the font it really gets.
// Closing the application's main form ends the application.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);

    void Close() { close(); }

    // The factor of the last ScaleToFont: actual text height over the design text height.
    double ScaleFactor() const { return scaleFactor_; }

signals:
    // Each time the window becomes visible, before it is drawn.
    void shown();

protected:
    // A fixed dialog frame: no resizing, no minimise or maximise box, a close box.
    void SetDialogBorder();
    // Scales the client area and every control's position and size by the text height of
    // the window's font over designTextHeight; controls that size to their text resize to it.
    void ScaleToFont(int designTextHeight);
    // Windows gives an access key to the first control that claims it; Qt would call a shared key
    // ambiguous and only move the focus. Later controls with a taken key give it up.
    void ResolveAccessKeys();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    double scaleFactor_ = 1.0;
};

} // namespace vcl
