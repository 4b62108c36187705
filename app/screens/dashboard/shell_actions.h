#pragma once

#include "main/my_app.h"

#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class Navigator;

// What the side bar, the mobile dashboard's tiles and the entry points of the dashboards do
// when pressed. Entries that need an account send a signed-out person to "/entry".
class ShellActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(ShellActions)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY signedInChanged)
    // The first word of the signed-in user's name, as written and in capitals.
    Q_PROPERTY(QString firstName READ firstName NOTIFY signedInChanged)
    Q_PROPERTY(QString firstNameUpper READ firstNameUpper NOTIFY signedInChanged)
    // The signed-in account as texts (id, name, username, email); empty when signed out.
    Q_PROPERTY(QVariantMap account READ account NOTIFY signedInChanged)

public:
    explicit ShellActions(QObject* parent);

    bool signedIn() const;
    QString firstName() const;
    QString firstNameUpper() const { return firstName().toUpper(); }
    QVariantMap account() const;

    // "Dashboard": "/entry" when signed out, else back to "/" (replacing the stack).
    Q_INVOKABLE void openDashboard();
    // An entry that needs an account: "/entry" when signed out, else push `path`.
    Q_INVOKABLE void openSignedIn(const QString& path);
    // Forum and study notes need no account.
    Q_INVOKABLE void openForum();
    // The reading screens wait for their list, then open once however often they were pressed.
    Q_INVOKABLE void openStudyNotes();
    Q_INVOKABLE void openLiteratureSummary();
    QCoro::Task<> openReadingTask(QString path);
    // The round account button: "/entry" when signed out; signs out and goes to "/" otherwise.
    Q_INVOKABLE void accountButton();
    // A notice opens its page in the browser when it has one, or else pushes its route.
    Q_INVOKABLE void openNotice(const QUrl& link, const QString& route);
    // The support chat with a prefilled message (empty on the desktop card).
    Q_INVOKABLE void openSupportChat(const QString& message);
    // The track entry of the side bar (UTME replaces the stack) and of the tiles (all push).
    Q_INVOKABLE void enterTrack(const QString& track, bool fromSideBar);
    // The track entry: signed out, "/entry"; with a forced update and a newer version known, the
    // download page instead of the track; otherwise the settings' track is set and the track
    // opens. While it waits on the service the progress dialog shows it, and further presses
    // are ignored.
    QCoro::Task<> enterTrackTask(QString track, bool fromSideBar);
    // The text of the progress dialog while the track entry waits on the service.
    static QString checkingText() { return QStringLiteral("Checking for updates..."); }

signals:
    void signedInChanged();

private:
    Navigator* navigator() const;

    bool m_entering = false;
    bool m_openingReading = false;
};
