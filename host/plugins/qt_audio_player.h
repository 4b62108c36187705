#pragma once

#include "platform/audio_player.h"

#include <QDir>
#include <memory>

class QAudioOutput;
class QMediaPlayer;

namespace host {

// The game's sounds through Qt Multimedia: one player, one sound at a time. With no sound
// device the media back end still plays them (GStreamer's automatic sink falls back to a
// silent one that keeps time), so the player's states are the same on every machine.
class QtAudioPlayer : public platform::AudioPlayer {
public:
    explicit QtAudioPlayer(QDir assets);
    ~QtAudioPlayer() override;
    void play(const QString& assetPath, bool once) override;
    void stop() override;

    // Whether the media back end decodes the sound files (WAV). Without its decoders nothing is
    // played: Qt 6.4's GStreamer back end crashes when it builds a pipeline of missing elements.
    static bool canPlaySounds();
    // The player once the first sound was asked for (tests and benchmarks watch it).
    QMediaPlayer* mediaPlayer() const { return m_player.get(); }

private:
    QDir m_assets;
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
};

} // namespace host
