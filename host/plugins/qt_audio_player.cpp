#include "host/plugins/qt_audio_player.h"

#include <QAudioOutput>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QUrl>
#include <QtDebug>

namespace host {

QtAudioPlayer::QtAudioPlayer(QDir assets) : m_assets(std::move(assets)) {}

QtAudioPlayer::~QtAudioPlayer() = default;

bool QtAudioPlayer::canPlaySounds() {
    static const bool decodes = [] {
        const bool wave =
            QMediaFormat().supportedFileFormats(QMediaFormat::Decode).contains(QMediaFormat::Wave);
        if (!wave)
            qWarning("studyquill: sounds are off: the media back end cannot decode WAV "
                     "(GStreamer's base and good plug-ins are missing)");
        return wave;
    }();
    return decodes;
}

void QtAudioPlayer::play(const QString& assetPath, bool once) {
    if (!canPlaySounds())
        return;
    if (!m_player) {
        m_output = std::make_unique<QAudioOutput>();
        m_player = std::make_unique<QMediaPlayer>();
        m_player->setAudioOutput(m_output.get());
        QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, m_player.get(),
                         [player = m_player.get()](QMediaPlayer::Error, const QString& reason) {
                             qWarning("studyquill: cannot play %s: %s",
                                      qPrintable(player->source().toLocalFile()),
                                      qPrintable(reason));
                         });
    }
    m_player->stop();
    m_player->setLoops(once ? 1 : QMediaPlayer::Infinite);
    m_player->setSource(QUrl::fromLocalFile(m_assets.filePath(assetPath)));
    m_player->play();
}

void QtAudioPlayer::stop() {
    if (m_player)
        m_player->stop();
}

} // namespace host
