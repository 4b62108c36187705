#pragma once

#include "screens/download/download_tile_model.h"

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <qcoro/qcorotask.h>

class QuestionProvider;

// One tab of the download screen ("utme" or "waec"): its subject tiles and their downloads.
// Created by the tab page and gone with it; a download still running then finishes storing (a
// bank is written whole or not at all) but changes no tile.
class DownloadTab : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString track READ track WRITE setTrack NOTIFY trackChanged)
    Q_PROPERTY(DownloadTileModel* tiles READ tiles CONSTANT)
    // The subject list has not come yet.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // Why there is no subject list (the service did not answer); empty otherwise.
    Q_PROPERTY(QString loadFailure READ loadFailure NOTIFY loadingChanged)

public:
    explicit DownloadTab(QObject* parent = nullptr);

    QString track() const { return m_track; }
    void setTrack(const QString& track);
    DownloadTileModel* tiles() { return &m_tiles; }
    bool loading() const { return m_loading; }
    QString loadFailure() const { return m_loadFailure; }

    // The subjects of the track (the service's online, the local bank's offline), each tile with
    // its marker looked up, then the banks' sizes.
    Q_INVOKABLE void load();
    QCoro::Task<> loadTask();
    // A downloaded tile shows its notice; any other starts a download, also while one runs.
    Q_INVOKABLE void tap(int row);
    QCoro::Task<> downloadTask(qint64 subjectId);

    // The pause between the status steps of a download (tests shorten it).
    static void setStepPause(std::chrono::milliseconds pause);

signals:
    void trackChanged();
    void loadingChanged();

private:
    QuestionProvider* questions() const;
    // Changes the subject's tile in place, if the list still has it.
    template <class Change> void changeTile(qint64 subjectId, Change change);
    void showProgress();

    QString m_track = QStringLiteral("utme");
    DownloadTileModel m_tiles;
    bool m_loading = false;
    QString m_loadFailure;
    // Moves the progress bars while any download runs.
    QTimer m_progressTimer;
};
