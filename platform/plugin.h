#pragma once

namespace platform {

// Common base of every platform plug-in. The registry stores plug-ins by name, so no RTTI has to
// cross the boundary between the host program and the application library.
class Plugin {
public:
    Plugin() = default;
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;
    virtual ~Plugin() = default;
};

} // namespace platform
