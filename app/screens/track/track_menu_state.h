#pragma once

#include "screens/track/menu_tile_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The menu of a track's home screen: its tiles and what each does. `track` is "utme", "waec"
// or "putme"; every track runs the same actions with its own routes.
class TrackMenuState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString track READ track WRITE setTrack NOTIFY trackChanged)
    Q_PROPERTY(MenuTileModel* tiles READ tiles CONSTANT)

public:
    explicit TrackMenuState(QObject* parent = nullptr);

    QString track() const { return m_track; }
    void setTrack(const QString& track);
    MenuTileModel* tiles() { return &m_tiles; }

    // The tiles of a track, in menu order; empty for an unknown track.
    static QList<MenuTile> tilesOf(const QString& track);
    // As many columns as tiles on windows wider than 1200 pixels, otherwise 3.
    Q_INVOKABLE int columnsFor(qreal width) const;

    // Runs a tile's action. Practice, the computer-based test, the statistics and the game
    // refuse a suspended account with the error notice and stay on the menu.
    Q_INVOKABLE void open(const QString& action);

signals:
    void trackChanged();

private:
    // The track's route prefix for history, statistics and games: "/utme", "/waec",
    // "/post-utme".
    QString home() const;
    bool refusedForSuspension() const;
    void openPractice();

    QString m_track;
    MenuTileModel m_tiles;
};
