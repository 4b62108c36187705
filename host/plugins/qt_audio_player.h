#pragma once

#include "platform/audio_player.h"

#include <QDir>
#include <QLibrary>
#include <memory>

class QMediaPlayer;

namespace host {

class LoadedAudioPlayer;

// The game's sounds: one player, one sound at a time, from the sound library beside the asset
// folder (`audio/audio_module.h`), loaded for the first sound. Without the library, or when the
// media back end cannot decode the sounds, the program stays silent and says so once.
class QtAudioPlayer : public platform::AudioPlayer {
public:
    explicit QtAudioPlayer(QDir assets);
    ~QtAudioPlayer() override;
    void play(const QString& assetPath, bool once) override;
    void stop() override;

    // Loads the library if it is not yet loaded: whether sounds will be played.
    bool canPlaySounds();
    // The player once the first sound was asked for (tests and benchmarks watch it).
    QMediaPlayer* mediaPlayer() const;

private:
    LoadedAudioPlayer* loaded();

    QDir m_assets;
    QLibrary m_library;
    bool m_tried = false;
    std::unique_ptr<LoadedAudioPlayer> m_player;
};

} // namespace host
