#include "host/plugins/qt_audio_player.h"

#include "host/plugins/audio/audio_module.h"

#include <QtDebug>

namespace host {

QtAudioPlayer::QtAudioPlayer(QDir assets)
    : m_assets(std::move(assets)),
      m_library(
          QDir(m_assets.absoluteFilePath(QStringLiteral(".."))).filePath(QStringLiteral("audio"))) {
}

// The library stays loaded (QLibrary does not unload on destruction): the player's code must
// outlive the player.
QtAudioPlayer::~QtAudioPlayer() = default;

LoadedAudioPlayer* QtAudioPlayer::loaded() {
    if (!m_tried) {
        m_tried = true;
        const auto entry =
            reinterpret_cast<AudioModuleEntry>(m_library.resolve(kAudioModuleEntryName));
        if (entry)
            m_player.reset(entry(m_assets.absolutePath()));
        else
            qWarning("studyquill: sounds are off: %s", qPrintable(m_library.errorString()));
    }
    return m_player.get();
}

bool QtAudioPlayer::canPlaySounds() {
    return loaded() != nullptr;
}

void QtAudioPlayer::play(const QString& assetPath, bool once) {
    if (LoadedAudioPlayer* player = loaded())
        player->play(assetPath, once);
}

void QtAudioPlayer::stop() {
    // Nothing plays before the library is loaded.
    if (m_player)
        m_player->stop();
}

QMediaPlayer* QtAudioPlayer::mediaPlayer() const {
    return m_player ? m_player->mediaPlayer() : nullptr;
}

} // namespace host
