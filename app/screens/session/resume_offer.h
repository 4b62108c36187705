#pragma once

#include "screens/session/session_resume.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The start-up dialog's side of a resume: SessionResume finds the unfinished session and puts
// it back; this opens its session screen.
class ResumeOffer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool available READ available NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)

public:
    explicit ResumeOffer(QObject* parent = nullptr);

    bool available() const { return m_resume.available(); }
    QString summary() const { return m_resume.summary(); }

    // Refills the session and opens its screen; false when it could not be put back.
    Q_INVOKABLE bool resume();
    Q_INVOKABLE void discard() { m_resume.discard(); }

signals:
    void changed();

private:
    SessionResume m_resume;
};
