/*
 * Keeps one shared constant object per Jet version, built on first use; its positional values must
 * follow the order of JetFormat's members.
 */
#include "tools/mdbwriter/JetFormat.h"

namespace mdbwriter::detail {

const JetFormat& JetFormat::of(Format format)
{
    static const JetFormat jet3{Format::Jet3, "Jet 3 (Access 97)", 2048, 8, 2012, 18, 133, 524288, 1252, 0x0409};
    static const JetFormat jet4{Format::Jet4, "Jet 4 (Access 2000-2003)", 4096, 12, 4060, 25, 69, 524288, 1252, 0x0409};
    return format == Format::Jet3 ? jet3 : jet4;
}

} // namespace mdbwriter::detail
