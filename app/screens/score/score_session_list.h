#pragma once

#include "models/score.h"
#include "screens/list_model.h"

#include <QColor>
#include <QStringList>
#include <qcoro/qcorotask.h>

class Track;

// The score cards of one track: the recent sessions of a home screen (`recent`) or every
// session of the history. The screen creates it, sets `track` and calls load(); each card's
// texts and colours are roles, so the delegate only lays them out.
class ScoreSessionList : public ListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString track READ trackName WRITE setTrackName NOTIFY trackChanged)
    Q_PROPERTY(bool recent READ recent WRITE setRecent NOTIFY recentChanged)
    // No answer yet (or the answer failed: nobody signed in while the service had to be asked).
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    enum Role {
        SessionRole = Qt::UserRole + 1,
        TimeAgoRole,
        BadgeTextRole,
        BadgeColorRole,
        BadgeTextColorRole,
        TitleLineRole,
        ChipsRole,
        IndexRole,
    };
    Q_ENUM(Role)

    explicit ScoreSessionList(QObject* parent = nullptr);

    QString trackName() const;
    void setTrackName(const QString& name);
    bool recent() const { return m_recent; }
    void setRecent(bool recent);
    bool loading() const { return m_loading; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const QList<Score>& sessions() const { return m_sessions; }
    void setSessions(QList<Score> sessions);

    Q_INVOKABLE void load();
    // A placeholder (id below 1) gives its notice; any other card opens its review.
    Q_INVOKABLE void open(int row);
    Q_INVOKABLE void share(int row);
    // The review route of the track, or the notice text of a placeholder.
    static QString openRoute(const Track& track);
    static QString placeholderNotice() { return QStringLiteral("This is a placeholder score"); }

signals:
    void trackChanged();
    void recentChanged();
    void loadingChanged();

private:
    QCoro::Task<> fetch();
    void setLoading(bool loading);

    const Track* m_track;
    bool m_recent = false;
    bool m_loading = true;
    QList<Score> m_sessions;
    int m_generation = 0;
};
