#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win32 {

// UTF-8 form of a UTF-16 text; an invalid one (a lone surrogate) gives the empty string, so a
// broken argument is never passed on half converted.
std::string utf8FromUtf16(std::wstring_view text);

// Splits a command line by the system's rules and converts every argument after the program's
// name. Empty when the line cannot be split.
std::vector<std::string> argumentsFromCommandLine(const wchar_t* commandLine);

// The arguments of this process.
std::vector<std::string> commandLineArguments();

} // namespace win32
