#pragma once

#include "host/plugin_order.h"

#include <span>
#include <string_view>

namespace win32 {

class PluginRegistrar;
class ViewController;

// A plug-in: its registrar name and what registers it.
struct PluginEntry {
    const char* name;
    void (*registerWith)(PluginRegistrar* registrar);
};

// The host's plug-ins, registered in this order.
using host::kPluginOrder;

// The registrar the engine has for `name`; nullptr, with a line on the error stream, when there
// is no engine.
PluginRegistrar* registrarFor(ViewController* controller, std::string_view name);

// Registers every plug-in in the order given.
void registerPlugins(ViewController* controller, std::span<const PluginEntry> plugins);

} // namespace win32
