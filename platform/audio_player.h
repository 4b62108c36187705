#pragma once

#include "platform/plugin.h"

#include <QString>

namespace platform {

// Plays short sound assets (the challenge game's effects).
class AudioPlayer : public Plugin {
public:
    static constexpr const char* kName = "audio_playback";
    // `assetPath` is relative to the asset folder; with `once` false the sound loops until stop().
    virtual void play(const QString& assetPath, bool once) = 0;
    virtual void stop() = 0;
};

} // namespace platform
