/*
 * Runs one tab of subject tiles: it loads the subjects with their download markers, then the bank
 * sizes, and takes a tapped tile through fetching, storing and marking its question bank. A tap
 * travels from the model's signal to tap(), which starts downloadTask as a detached coroutine. The
 * coroutines find their tile by subject id, not by a remembered row, while a timer copies the byte
 * counters into the progress bars. setTrack only stores the name, so load() has to be called after
 * it.
 */
#include "screens/download/download_tab.h"

#include "main/detached_task.h"
#include "main/my_app.h"
#include "providers/setting_provider.h"
#include "providers/subject_provider.h"
#include "providers/waec/question_waec_provider.h"
#include "screens/global_components/snack_bar.h"

#include <QPointer>
#include <qcoro/qcorotimer.h>

namespace {

std::chrono::milliseconds g_stepPause{300};
constexpr std::chrono::milliseconds kBeforeMarker{200};
constexpr std::chrono::milliseconds kProgressInterval{50};

} // namespace

DownloadTab::DownloadTab(QObject* parent) : QObject(parent), m_tiles(this) {
    m_progressTimer.setInterval(kProgressInterval);
    connect(&m_progressTimer, &QTimer::timeout, this, &DownloadTab::showProgress);
    connect(&m_tiles, &DownloadTileModel::tapped, this, &DownloadTab::tap);
}

void DownloadTab::setStepPause(std::chrono::milliseconds pause) {
    // Shared by all tabs and read at each pause, so a download already running takes the new value
    // from its next pause on. The wait before the marker stays as it is.
    g_stepPause = pause;
}

void DownloadTab::setTrack(const QString& track) {
    if (track == m_track)
        return;
    m_track = track;
    emit trackChanged();
}

QuestionProvider* DownloadTab::questions() const {
    if (m_track == QLatin1String("waec"))
        return rootHolder<QuestionWAECProvider>();
    return rootHolder<QuestionProvider>();
}

template <class Change> void DownloadTab::changeTile(qint64 subjectId, Change change) {
    // The row is looked up at every change, because a reload during a download can replace the
    // tiles; a subject no longer listed is skipped. The tile is changed as a copy and handed back
    // through setTile, so the model takes part in the change.
    const int row = m_tiles.rowOf(subjectId);
    if (row < 0)
        return;
    DownloadTile tile = m_tiles.tiles().at(row);
    change(tile);
    m_tiles.setTile(row, std::move(tile));
}

void DownloadTab::load() {
    startDetached(loadTask(), QStringLiteral("DownloadTab - load"));
}

QCoro::Task<> DownloadTab::loadTask() {
    QPointer<DownloadTab> self(this);
    m_loading = true;
    m_loadFailure.clear();
    emit loadingChanged();
    // Copied before the wait, so that the markers below are looked up for the same track as the
    // subjects, even if setTrack is called meanwhile.
    const QString track = m_track;
    const auto subjects = co_await rootHolder<SubjectProvider>()->getByQuestionTypeTask(track);
    if (!self)
        co_return;
    QList<DownloadTile> tiles;
    SettingProvider* settings = rootHolder<SettingProvider>();
    // No answer counts as an empty list here, so old tiles are removed as well. An answer without
    // subjects looks the same but leaves the failure text empty.
    for (const Subject& subject : subjects.value_or(QList<Subject>{})) {
        DownloadTile tile;
        tile.subject = subject;
        tile.marker = settings->getLastDownloadStatus(track, subject.id());
        tile.lookedUp = true;
        tile.downloaded = tile.marker.isValid();
        tiles << tile;
    }
    m_tiles.setTiles(std::move(tiles));
    m_loading = false;
    // The failure text has no signal of its own: it is set before loadingChanged, which announces
    // both.
    if (!subjects)
        m_loadFailure = QStringLiteral("The subjects could not be loaded. Check your connection "
                                       "and open this page again");
    emit loadingChanged();

    // The sizes are asked for after loading has ended, so the tiles can be shown and tapped before
    // they are known; until then bankBytes is 0 and no size is shown.
    const QHash<qint64, BankSize> sizes = co_await questions()->getBankSizesTask();
    if (!self)
        co_return;
    for (const BankSize& size : sizes)
        changeTile(size.subjectId, [&size](DownloadTile& tile) {
            tile.bankBytes = size.bytes;
            tile.jsonBytes = size.jsonBytes;
        });
}

void DownloadTab::tap(int row) {
    if (row < 0 || row >= m_tiles.count())
        return;
    const DownloadTile& tile = m_tiles.tiles().at(row);
    if (tile.downloaded) {
        rootHolder<SnackBar>()->show(
            tile.subject.name() + QStringLiteral(" questions are now accessible offline"), true);
        return;
    }
    startDetached(downloadTask(tile.subject.id()), QStringLiteral("DownloadTab - download"));
}

QCoro::Task<> DownloadTab::downloadTask(qint64 subjectId) {
    QPointer<DownloadTab> self(this);
    const int row = m_tiles.rowOf(subjectId);
    if (row < 0)
        co_return;
    // Subject and track are copied now because the tiles and the tab's track can change during the
    // waits; the marker is then recorded under the track the download began with.
    const Subject subject = m_tiles.tiles().at(row).subject;
    const QString track = m_track;
    QPointer<QuestionProvider> holder(questions());
    // Shared by the provider and the tile, whose bar reads it. A second download of the same tile
    // puts its own counter in place, so the bar follows the latest one.
    auto progress = std::make_shared<DownloadProgress>();
    // The bar follows the bytes as they travel, compressed: the size the tile announced.
    progress->bytesExpected = m_tiles.tiles().at(row).bankBytes;
    changeTile(subjectId, [&progress](DownloadTile& tile) {
        ++tile.running;
        tile.downloading = true;
        tile.failure.clear();
        tile.progressText = QStringLiteral("Downloading 1 of 2");
        tile.progress = 0;
        tile.counter = progress;
    });
    // Starting a timer that already runs only restarts its interval, so several downloads can
    // share it.
    m_progressTimer.start();
    const auto step = [this, subjectId](const QString& text) {
        changeTile(subjectId, [&text](DownloadTile& tile) { tile.progressText = text; });
    };

    QString failure;
    QVariant marker;
    BankFetch fetched = co_await holder->fetchBankTask(subject, progress);
    if (!self || !holder)
        co_return;
    if (!fetched.ok()) {
        failure = SnackBar::userText(fetched.failure);
    } else {
        co_await QCoro::sleepFor(g_stepPause);
        if (!self || !holder)
            co_return;
        step(QStringLiteral("Saving step 1 of 2"));
        // The fetched bank is moved into this call and must not be read afterwards. The holder is
        // not used again either, so the later checks look only at the tab.
        const bool stored = co_await holder->storeBankTask(std::move(fetched), progress);
        if (!self)
            co_return;
        if (!stored) {
            failure = QStringLiteral("The questions could not be saved on this computer");
        } else {
            co_await QCoro::sleepFor(g_stepPause);
            if (!self)
                co_return;
            step(QStringLiteral("Downloading 2 of 2"));
            co_await QCoro::sleepFor(g_stepPause);
            if (!self)
                co_return;
            step(QStringLiteral("Saving step 2"));
            co_await QCoro::sleepFor(kBeforeMarker);
            if (!self)
                co_return;
            // Only a valid marker makes the tile count as downloaded, so a bank that was stored
            // but could not be recorded ends as a failure.
            marker = co_await rootHolder<SettingProvider>()->markDownloadedTask(subjectId, track);
            if (!self)
                co_return;
            if (!marker.isValid())
                failure = QStringLiteral("The download could not be recorded");
        }
    }
    changeTile(subjectId, [&](DownloadTile& tile) {
        // With two downloads of a tile running, the first to end leaves 1 and the tile stays busy;
        // the second leaves 0. A tile rebuilt by load() starts at 0 again, and the lower bound
        // keeps an older download from taking it to -1.
        tile.running = std::max(0, tile.running - 1);
        tile.downloading = tile.running > 0;
        if (marker.isValid()) {
            tile.downloaded = true;
            tile.idleText = QStringLiteral("Download Complete");
            tile.marker = marker;
            tile.failure.clear();
            tile.progress = 1;
        } else if (!tile.downloaded) {
            // When another download of the tile has already succeeded, a later failure is not
            // recorded over it.
            tile.failure = failure;
        }
    });
}

void DownloadTab::showProgress() {
    bool running = false;
    for (int row = 0; row < m_tiles.count(); ++row) {
        DownloadTile tile = m_tiles.tiles().at(row);
        if (!tile.downloading || !tile.counter)
            continue;
        running = true;
        const double fraction = tile.counter->fraction();
        // An unchanged fraction is skipped, so a stalled download does not update its row 20 times
        // a second.
        if (fraction != tile.progress) {
            tile.progress = fraction;
            m_tiles.setTile(row, std::move(tile));
        }
    }
    // Stops only after a full pass without a busy tile; the next downloadTask starts it again.
    if (!running)
        m_progressTimer.stop();
}
