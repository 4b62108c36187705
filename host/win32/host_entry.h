#pragma once

#include "host/win32/plugins.h"

#include <span>

namespace win32 {

class Embedding;

// The whole life of the host program: console, COM, project, window, message loop. Returns the
// process's exit code: 1 when the window or the engine could not be started.
int runHost(Embedding& embedding, std::span<const PluginEntry> plugins);

} // namespace win32
