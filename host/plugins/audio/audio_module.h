#pragma once

// The sound library (data/audio.so, data/audio.dll on Windows): the player on Qt Multimedia,
// which the host loads when the first sound is asked for, so that Qt Multimedia, its media back
// end and the sound server's libraries are not loaded while the program starts.
#include "platform/audio_player.h"

#include <QString>

class QMediaPlayer;

namespace host {

// What the library hands the host. Called only through its virtual functions, as every plug-in
// across a library boundary.
class LoadedAudioPlayer : public platform::AudioPlayer {
public:
    // Tests and benchmarks watch it; null until the first sound.
    virtual QMediaPlayer* mediaPlayer() const = 0;
};

// The library's one export: a new player for the sounds under `assetsDir`, or null (after one
// warning) when the media back end cannot decode the sound files.
using AudioModuleEntry = LoadedAudioPlayer* (*)(const QString& assetsDir);
inline constexpr const char* kAudioModuleEntryName = "studyquill_audio_player";

} // namespace host
