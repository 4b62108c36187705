#pragma once

#include "platform/plugin.h"

namespace platform {

// Keeps the display awake while a session runs.
class WakeLock : public Plugin {
public:
    static constexpr const char* kName = "display_wake_lock";
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
};

} // namespace platform
