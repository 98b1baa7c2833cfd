#pragma once

#include <string>
#include <vector>

// The UTF-8 form of a NUL-terminated UTF-16 text; "" for none and for text
// that is not valid UTF-16 (an unpaired surrogate).
std::string toUtf8(const wchar_t* text);

// The program's arguments after its name, as UTF-8, in order; empty when the
// command line cannot be split.
std::vector<std::string> readCommandLineArguments();
