#pragma once

#include "main/my_app.h"
#include "models/user.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>

// State holder of the settings row and of the session mode the menus choose.
class SettingProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(SettingProvider)
    Q_PROPERTY(QString sessionMode READ sessionMode WRITE setSessionMode NOTIFY sessionModeChanged)
    // Extra time for candidates with accommodations: one of extraTimeChoices, by index (0: off).
    Q_PROPERTY(QStringList extraTimeChoices READ extraTimeChoices CONSTANT)
    Q_PROPERTY(
        int extraTimeIndex READ extraTimeIndex WRITE setExtraTimeIndex NOTIFY extraTimeChanged)

public:
    explicit SettingProvider(QObject* parent);

    QString sessionMode() const { return m_sessionMode; }
    void setSessionMode(const QString& mode);

    static QStringList extraTimeChoices();
    int extraTimeIndex();
    void setExtraTimeIndex(int index);
    // What the computer-based test's two hours are multiplied by: 1, 1.25, 1.5 or 2.
    double extraTimeMultiplier();

    Q_INVOKABLE void setType(const QString& type);
    // Removes the user, empties the local data and writes a new settings row; false on failure.
    Q_INVOKABLE bool reset();
    // Deletes the account at the service, then the users row and all local data. False without a
    // token or a user id, and on any failure; a refusal by the service removes nothing locally.
    QCoro::Task<bool> deleteAccountTask(User user);
    // The earliest download marker of a bank as a map, or null.
    Q_INVOKABLE QVariant getLastDownloadStatus(const QString& examType, qint64 subjectId);
    Q_INVOKABLE qint64 setLastDownloadStatus(qint64 subjectId, const QString& examType);
    // setLastDownloadStatus, then getLastDownloadStatus, on the bulk writer's connection: a
    // bank being written there never makes the window wait for this one. Null on failure.
    QCoro::Task<QVariant> markDownloadedTask(qint64 subjectId, QString examType);

signals:
    void sessionModeChanged();
    void extraTimeChanged();
    // Listeners re-read whatever they show of the settings.
    void changed();

private:
    QString m_sessionMode = QStringLiteral("practice");
    std::optional<double> m_extraTime; // read from the settings row on first use
};
