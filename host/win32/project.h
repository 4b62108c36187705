#pragma once

#include <string>
#include <vector>

namespace win32 {

// What the engine is created with. Paths are relative to the program's folder.
struct Project {
    std::wstring assetsPath;
    std::wstring icuDataPath;
    std::wstring libraryPath;
    std::string entryPoint;             // empty: the library's default entry
    std::vector<std::string> arguments; // UTF-8, without the program name

    static Project fromDataFolder(const std::wstring& dataFolder,
                                  std::vector<std::string> arguments);
};

} // namespace win32
