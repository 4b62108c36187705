/*
 * Derives the engine's file locations from one folder name: "data" gives data\assets,
 * data\icudtl.dat and data\app.so, and entryPoint stays empty.
 */
#include "host/win32/project.h"

namespace win32 {

Project Project::fromDataFolder(const std::wstring& dataFolder,
                                std::vector<std::string> arguments) {
    Project project;
    project.assetsPath = dataFolder + L"\\assets";
    project.icuDataPath = dataFolder + L"\\icudtl.dat";
    project.libraryPath = dataFolder + L"\\app.so";
    project.arguments = std::move(arguments);
    return project;
}

} // namespace win32
