#pragma once

#include "screens/track/menu_tile_model.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

// The menu of a track's home screen: its tiles and what each does. `track` is "utme", "waec"
// or "putme"; every track runs the same actions with its own routes.
class TrackMenuState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString track READ track WRITE setTrack NOTIFY trackChanged)
    Q_PROPERTY(MenuTileModel* tiles READ tiles CONSTANT)
    // The challenge subjects dialog of the game entry: open, its subject names in slot order,
    // and whether "Continue" is fetching the game's questions.
    Q_PROPERTY(bool challengeDialogOpen READ challengeDialogOpen NOTIFY challengeChanged)
    Q_PROPERTY(QStringList challengeSubjects READ challengeSubjects NOTIFY challengeChanged)
    Q_PROPERTY(bool fetchingChallenge READ fetchingChallenge NOTIFY challengeChanged)

public:
    explicit TrackMenuState(QObject* parent = nullptr);

    QString track() const { return m_track; }
    void setTrack(const QString& track);
    MenuTileModel* tiles() { return &m_tiles; }

    // The tiles of a track, in menu order; empty for an unknown track.
    static QList<MenuTile> tilesOf(const QString& track);
    // As many columns as tiles on windows wider than 1200 pixels, otherwise 3.
    Q_INVOKABLE int columnsFor(qreal width) const;

    bool challengeDialogOpen() const { return m_challengeDialogOpen; }
    QStringList challengeSubjects() const { return m_challengeSubjects; }
    bool fetchingChallenge() const { return m_fetchingChallenge; }

    // Runs a tile's action. Practice, the computer-based test, the statistics and the game
    // refuse a suspended account with the error notice and stay on the menu.
    Q_INVOKABLE void open(const QString& action);

    // The game entry: refused for a suspended account; with challenge subjects missing, the
    // notice and the subject picker; otherwise the dialog with the subjects' names.
    QCoro::Task<> openGameTask();
    // The dialog's buttons, and its closing by a click outside or Escape.
    Q_INVOKABLE void changeChallengeSubjects();
    Q_INVOKABLE void continueChallenge();
    QCoro::Task<> continueChallengeTask();
    Q_INVOKABLE void closeChallengeDialog();

signals:
    void trackChanged();
    void challengeChanged();

private:
    // The track's route prefix for history, statistics and games: "/utme", "/waec",
    // "/post-utme".
    QString home() const;
    bool refusedForSuspension() const;
    void openPractice();

    QString m_track;
    MenuTileModel m_tiles;
    bool m_challengeDialogOpen = false;
    QStringList m_challengeSubjects;
    bool m_fetchingChallenge = false;
};
