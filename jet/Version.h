#pragma once

namespace jet {

// Jet3 is Access 97, Jet4 is Access 2000-2003: byte 0x14 of the header page, 0 or 1.
enum class Version { Jet3, Jet4 };

} // namespace jet
