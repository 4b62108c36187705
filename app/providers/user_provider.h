#pragma once

#include "main/my_app.h"
#include "models/user.h"

#include <QObject>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <optional>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

// Who is signed in, and every account operation: sign-in (online or against the stored account),
// sign-out, registration, password change and reset, subject choices, the device report.
//
// Each operation is a coroutine named with "Task" that C++ (the screens' forms) awaits; the ones
// QML calls itself also exist as an invokable with the operation's name, awaited there through
// QCoro::QmlTask.
// Failures are caught, logged under "UserProvider - <operation>" and give the neutral value.
class UserProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(UserProvider)
    Q_PROPERTY(User user READ qmlUser NOTIFY changed)
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY changed)
    Q_PROPERTY(bool deviceInfoUpdated READ deviceInfoUpdated NOTIFY changed)

public:
    explicit UserProvider(QObject* parent);

    // The signed-in user; nullopt when nobody is signed in. The subject pickers edit it in place.
    const std::optional<User>& user() const { return m_user; }
    User qmlUser() const { return m_user.value_or(User()); }
    bool isSignedIn() const { return m_user.has_value(); }
    bool deviceInfoUpdated() const { return m_deviceInfoUpdated; }

    // Started when the holder is created: the account as the service now has it (when a token is
    // stored), and the account of the last sign-in (when the signed-in marker is stored).
    QCoro::Task<> getByToken();
    QCoro::Task<> getUserFromLocalDB();

    // Signs in with the service while it can be reached, else with the stored account (which an
    // online sign-in keeps up to date). Answers the failure text to show ("Exception: " removed,
    // trimmed), empty when nothing failed.
    QCoro::Task<QString> loginTask(QString email, QString password);
    // Ends the session; the users row stays for the next offline sign-in.
    Q_INVOKABLE void logout();

    // A session without a token (signed in or restored offline) gets one from the service with
    // the stored password, so the password is not typed again. Tried after such a sign-in and
    // then every `tokenRetryInterval` until the service gives a token or refuses the password.
    // True when a token is now stored.
    QCoro::Task<bool> obtainMissingTokenTask();
    void setTokenRetryInterval(std::chrono::milliseconds interval);

    QCoro::Task<bool> registerUserTask(User user);
    // A failed check counts as taken for e-mails and as free for user names.
    QCoro::Task<bool> isEmailExistTask(QString email);
    // The e-mail check with its third answer: the check could not be made.
    enum class Availability { Free, Taken, Unknown };
    QCoro::Task<Availability> emailAvailabilityTask(QString email);
    QCoro::Task<bool> isUsernameExistTask(QString username);

    QCoro::Task<bool> requestCodeTask(QString email);
    QCoro::Task<bool> resetPasswordTask(qint64 code, QString password);
    QCoro::Task<bool> updatePasswordTask(User user, QString oldPassword, QString newPassword);

    // Reports platform and version to the service; failures are ignored.
    QCoro::Task<> updateDeviceTask(User user);
    Q_INVOKABLE void setDeviceInfoUpdateStatus();
    // The dashboards' report: sent once per run however many pages ask, even at the same time.
    QCoro::Task<> reportDeviceOnceTask();

    // Writes the id of the subject named `name` (items with `id` and `name`) into a slot of the
    // signed-in user: UTME 1 to 3, WAEC 1 to 8. Nothing is stored or sent; listeners are told.
    Q_INVOKABLE void setUserSubjects(const QVariantList& subjects, const QString& name, int slot);
    Q_INVOKABLE void setUserWaecSubjects(const QVariantList& subjects, const QString& name,
                                         int slot);
    // Sends the user's name and UTME (or WAEC) subjects; the answer becomes the signed-in user
    // and is stored. True when both happened.
    QCoro::Task<bool> updateTask(User user);
    Q_INVOKABLE QCoro::QmlTask update();
    QCoro::Task<bool> updateWaecSubjectsTask(User user);
    Q_INVOKABLE QCoro::QmlTask updateWaecSubjects();

    // Hides what `userId` writes from the signed-in user (forum). False on any failure.
    QCoro::Task<bool> blockTask(qint64 userId);

    // The e-mail address a student typed on one sign-in screen, filled into the next screen of
    // the same errand ("Forgot Password?" from Login, the reset code, Login after the reset).
    // Taken once, and only by the form it was meant for.
    void carryEmail(const QString& email, const QString& toForm);
    QString takeCarriedEmail(const QString& form);

signals:
    void changed();
    // The service gave this machine a bearer token (a sign-in, a registration, a restored
    // session that obtained one): what could not be fetched without one can be now.
    void tokenStored();

private:
    using UserCall = QCoro::Task<User> (*)(QString token, User user);
    QCoro::Task<bool> sendUser(User user, UserCall call, QString operation);
    QCoro::Task<User> keepingPassword(User answer) const;
    void setSubject(bool waec, const QVariantList& subjects, const QString& name, int slot);

    void retryTokenWhileMissing();

    std::optional<User> m_user;
    bool m_deviceInfoUpdated = false;
    bool m_deviceReportSending = false;
    QTimer m_tokenRetry;
    bool m_obtainingToken = false;
    QString m_carriedEmail;
    QString m_carriedTo;
};
