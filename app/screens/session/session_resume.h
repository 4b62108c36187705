#pragma once

#include "screens/session/session_journal.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The offer at start-up to go on with a session that was never submitted (the program was
// killed, crashed or lost power). The screen shows `summary` and calls resume() or discard();
// resume() refills the track's question holder and the session's settings and answers the route
// of the session screen to open, which then takes the session over (SessionJournal::takeResumed).
class SessionResume : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool available READ available NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)

public:
    // The journal's modes: the UTME screen's sessionMode ("practice", "utme"), the WAEC screen's
    // "objective" or "theory", and "practice" for post-UTME.
    static inline const QString kTestMode = QStringLiteral("utme");
    static inline const QString kTheoryMode = QStringLiteral("theory");

    explicit SessionResume(QObject* parent = nullptr);

    bool available() const { return m_pending.has_value(); }
    QString summary() const;

    // Reads the journal again.
    Q_INVOKABLE void refresh();
    // The route to open ("/question", "/waec/question", "/putme-question"); empty on failure.
    Q_INVOKABLE QString resume();
    // Clears the journal of the offered session.
    Q_INVOKABLE void discard();

    // What resume() needs besides the questions, as the set-up left it (the post-UTME
    // institution): the `setup` to hand SessionJournal::begin.
    static QJsonObject captureSetup(const Track& track);

signals:
    void changed();

private:
    std::optional<SessionJournal::Pending> m_pending;
};
