#include "host/win32_qt/windows_host.h"

#include "host/qt_host.h"
#include "host/win32/command_line.h"
#include "host/win32/host_entry.h"
#include "host/win32_qt/qt_embedding.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace host {

int runWindowsHost() {
    // Qt reads the arguments from the process's command line on Windows; these are for the
    // options that choose how the host runs.
    std::vector<std::string> arguments = win32::commandLineArguments();
    arguments.insert(arguments.begin(), "studyquill");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(arguments.size());
    if (std::find(arguments.begin(), arguments.end(), "--self-test") != arguments.end())
        return runQtHost(argc, argv.data());

    auto embedding = std::make_unique<QtEmbedding>(argc, argv.data());
    const std::vector<win32::PluginEntry> plugins = QtEmbedding::plugins();
    return win32::runHost(*embedding, plugins);
}

} // namespace host
