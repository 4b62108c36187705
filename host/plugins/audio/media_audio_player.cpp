// The sound library's player: one QMediaPlayer, made for the first sound.
#include "host/plugins/audio/audio_module.h"

#include <QAudioOutput>
#include <QDir>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QUrl>
#include <QtDebug>
#include <memory>

namespace {

// Without its decoders nothing may be played: Qt 6.4's GStreamer back end crashes when it builds
// a pipeline of missing elements.
bool decodesWave() {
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

// With no sound device the media back end still plays (GStreamer's automatic sink falls back to
// a silent one that keeps time), so the player's states are the same on every machine.
class MediaAudioPlayer : public host::LoadedAudioPlayer {
public:
    explicit MediaAudioPlayer(const QString& assetsDir) : m_assets(assetsDir) {}

    void play(const QString& assetPath, bool once) override {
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

    void stop() override {
        if (m_player)
            m_player->stop();
    }

    QMediaPlayer* mediaPlayer() const override { return m_player.get(); }

private:
    QDir m_assets;
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
};

} // namespace

extern "C" Q_DECL_EXPORT host::LoadedAudioPlayer*
studyquill_audio_player(const QString& assetsDir) {
    return decodesWave() ? new MediaAudioPlayer(assetsDir) : nullptr;
}
