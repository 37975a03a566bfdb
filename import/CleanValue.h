#pragma once

#include <string>

// The target program reads commas and apostrophes in these texts as separators and quotes:
// every ',' becomes ' ', then every '\'' becomes '`'.
std::string CleanValue(std::string value);
