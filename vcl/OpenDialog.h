#pragma once

#include <string>

namespace vcl {

// The file-open dialog component: it remembers the last confirmed file and starts from it.
class TOpenDialog {
public:
    std::string FileName;
    std::string Filter;

    // True when the user confirmed a file, which is then in FileName.
    bool Execute();
};

} // namespace vcl
