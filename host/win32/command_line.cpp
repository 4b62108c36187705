/*
 * Turns the process's UTF-16 command line into UTF-8 arguments: the system splits it, then each
 * piece is converted on its own.
 */
#include "host/win32/command_line.h"

#include "host/win32/win32_api.h"

#include <climits>

namespace win32 {

std::string utf8FromUtf16(std::wstring_view text) {
    if (text.empty() || text.size() > static_cast<size_t>(INT_MAX))
        return {};
    const int length = static_cast<int>(text.size());
    // The first call only measures, the second fills a buffer of that size. With an explicit
    // length no terminator is counted: a lone U+00E9 is one unit in and two bytes out.
    const int bytes = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length,
                                          nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return {};
    std::string result(static_cast<size_t>(bytes), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, result.data(),
                            bytes, nullptr, nullptr) != bytes)
        return {};
    return result;
}

std::vector<std::string> argumentsFromCommandLine(const wchar_t* commandLine) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(commandLine, &count);
    if (!arguments)
        return {};
    std::vector<std::string> result;
    // Starts at 1 to skip the program name. An argument that fails to convert stays as an empty
    // string, so later ones keep their positions.
    for (int i = 1; i < count; ++i)
        result.push_back(utf8FromUtf16(arguments[i]));
    LocalFree(arguments);
    return result;
}

std::vector<std::string> commandLineArguments() {
    return argumentsFromCommandLine(GetCommandLineW());
}

} // namespace win32
