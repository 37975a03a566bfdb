#pragma once

// The program's modal boxes and its file dialog all pass through here, so that a test can
// answer them in place of a person. With no hook set, the real Qt box or dialog is shown.

#include <functional>
#include <optional>
#include <string>

namespace vcl {

// Message box flags as the program passes them (the Windows values).
inline constexpr int MB_OK = 0x00;
inline constexpr int MB_ICONSTOP = 0x10;

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    int flags = MB_OK;
};

struct OpenDialogRequest {
    std::string fileName; // what the file-name box starts with
    std::string filter;   // "description|pattern"
};

// Set by tests to see a box and close it at once, as a user pressing OK would.
inline std::function<void(const MessageBoxRequest&)> MessageBoxHook;
// Set by tests to stand in for the user at the file dialog: the chosen path, or nothing for Cancel.
inline std::function<std::optional<std::string>(const OpenDialogRequest&)> OpenDialogHook;

// Shows a modal message box with one OK button; the icon follows the flags.
void ShowMessageBox(const MessageBoxRequest& request);
// Shows the file-open dialog; the confirmed path, or nothing when the user cancelled.
std::optional<std::string> RunOpenDialog(const OpenDialogRequest& request);

} // namespace vcl
