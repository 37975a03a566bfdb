// mdbwriter DESCRIPTION.json OUTPUT.mdb: writes the Access database a JSON description describes.

#include "tools/mdbwriter/MdbWriter.h"

#include <fstream>
#include <iostream>
#include <sstream>

// Exit codes: 2 for a wrong argument count, 1 for an unreadable description or an Error, 0 on
// success.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "Usage: mdbwriter DESCRIPTION.json OUTPUT.mdb\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "mdbwriter: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        // The output path is used only once all pages are built, so a description that fails
        // validation leaves an existing file alone.
        mdbwriter::write(mdbwriter::parseDescription(text.str()), argv[2]);
    } catch (const mdbwriter::Error& error) {
        std::cerr << "mdbwriter: " << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
