/*
 * Opens the file dialog at FileName and replaces FileName only on confirmation.
 */
#include "vcl/OpenDialog.h"

#include "vcl/Dialogs.h"

namespace vcl {

bool TOpenDialog::Execute()
{
    auto chosen = RunOpenDialog({FileName, Filter});
    if (!chosen)
        return false;
    FileName = *chosen;
    return true;
}

} // namespace vcl
