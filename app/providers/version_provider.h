#pragma once

#include "main/my_app.h"
#include "models/version.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>

// The newest Windows version when it is newer than this build, for the download banner and the
// forced detour of the track entries. Fetched at most once per run successfully.
class VersionProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(VersionProvider)
    Q_PROPERTY(bool fetched READ fetched NOTIFY changed)
    Q_PROPERTY(bool hasNewerVersion READ hasNewerVersion NOTIFY changed)
    Q_PROPERTY(QString newerVersion READ newerVersionLabel NOTIFY changed)
    Q_PROPERTY(QUrl downloadUrl READ downloadUrl NOTIFY changed)

public:
    explicit VersionProvider(QObject* parent);

    bool fetched() const { return m_fetched; }
    const std::optional<Version>& newest() const { return m_newest; }
    bool hasNewerVersion() const { return m_newest.has_value(); }
    QString newerVersionLabel() const { return m_newest ? m_newest->version() : QString(); }
    QUrl downloadUrl() const { return m_newest ? m_newest->downloadUrl() : QUrl(); }

    // Takes the first "Windows" entry; it becomes the newest version when its count is greater
    // than this build's. Failures (no token, no Windows entry, service) are logged and leave
    // `fetched` unset, so the next banner tries again.
    QCoro::Task<> getAllTask();

signals:
    void changed();

private:
    std::optional<Version> m_newest;
    bool m_fetched = false;
};
