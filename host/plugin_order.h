#pragma once

#include <array>
#include <string_view>

namespace host {

// The order in which both hosts register their plug-ins, by registrar name; the wake lock,
// which the application also asks for, comes last.
inline constexpr std::array<std::string_view, 10> kPluginOrder = {
    "audio_playback", "connectivity_state", "file_selection", "push_messaging_core",
    "permissions",    "screen_geometry",    "sharing",        "link_opening",
    "window_control", "display_wake_lock",
};

} // namespace host
