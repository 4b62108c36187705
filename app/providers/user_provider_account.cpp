// UserProvider: registration, availability checks, passwords, subject choices and updates.
#include "helpers/logging.h"
#include "providers/signed_in.h"
#include "providers/user_provider.h"
#include "services/api/user_api.h"

#include <QMetaProperty>
#include <QPointer>
#include <QVariantMap>

namespace {

void logFailure(const std::exception& error, const QString& operation) {
    Log::debug(QString::fromUtf8(error.what()), QStringLiteral("UserProvider - ") + operation);
}

// A field of a list item, which may be a map or a record (gadget) with that property.
QVariant fieldOf(const QVariant& item, const char* field) {
    // Maps are tried first; a missing key gives an invalid QVariant, the same answer as a missing
    // property below.
    if (item.canConvert<QVariantMap>())
        return item.toMap().value(QString::fromLatin1(field));
    // Types without a meta-object, such as a plain int or string, have no properties to look up.
    const QMetaObject* type = item.metaType().metaObject();
    if (!type)
        return {};
    const int index = type->indexOfProperty(field);
    return index < 0 ? QVariant() : type->property(index).readOnGadget(item.constData());
}

// The first match wins. An invalid QVariant means that no subject has the name, and `setSubject`
// relies on this to leave the slot untouched.
QVariant idOfSubjectNamed(const QVariantList& subjects, const QString& name) {
    for (const QVariant& subject : subjects) {
        if (fieldOf(subject, "name").toString() == name)
            return fieldOf(subject, "id");
    }
    return {};
}

} // namespace

QCoro::Task<bool> UserProvider::registerUserTask(User user) {
    try {
        // Awaited inside the try instead of handing the task back: an exception from the service
        // then lands in the catch below and becomes false. The other service calls here follow the
        // same pattern.
        co_return co_await UserApi::registerUser(std::move(user));
    } catch (const std::exception& error) {
        logFailure(error, QStringLiteral("register"));
        co_return false;
    }
}

QCoro::Task<UserProvider::Availability> UserProvider::emailAvailabilityTask(QString email) {
    try {
        const auto answer = co_await UserApi::getByEmail(email);
        // Taken needs an answer with a non-empty "email". No answer, or one whose field is missing
        // or empty, means Free; only an exception gives Unknown.
        co_return answer && !answer->value(QStringLiteral("email")).toString().isEmpty()
            ? Availability::Taken
            : Availability::Free;
    } catch (const std::exception& error) {
        logFailure(error, QStringLiteral("isEmailExist"));
        co_return Availability::Unknown;
    }
}

QCoro::Task<bool> UserProvider::isEmailExistTask(QString email) {
    // Unknown counts as taken, so nothing goes ahead without a real answer.
    co_return co_await emailAvailabilityTask(std::move(email)) != Availability::Free;
}

QCoro::Task<bool> UserProvider::isUsernameExistTask(QString username) {
    try {
        const auto answer = co_await UserApi::getByUsername(username);
        // As with e-mails, an answer counts as an existing user only when its "username" is not
        // empty.
        co_return answer && !answer->value(QStringLiteral("username")).toString().isEmpty();
    } catch (const std::exception& error) {
        logFailure(error, QStringLiteral("isUsernameExist"));
        co_return false;
    }
}

QCoro::Task<bool> UserProvider::requestCodeTask(QString email) {
    try {
        co_return co_await UserApi::requestCode(email);
    } catch (const std::exception& error) {
        logFailure(error, QStringLiteral("requestCode"));
        co_return false;
    }
}

QCoro::Task<bool> UserProvider::resetPasswordTask(qint64 code, QString password) {
    try {
        co_return co_await UserApi::resetPassword(code, password);
    } catch (const std::exception& error) {
        logFailure(error, QStringLiteral("resetPassword"));
        co_return false;
    }
}

QCoro::Task<bool> UserProvider::updatePasswordTask(User user, QString oldPassword,
                                                   QString newPassword) {
    QPointer<UserProvider> self(this);
    try {
        // The token is read from storage, not from `m_user`, so what counts as signed in here is a
        // stored token. The throw sends an empty one through the same log and false as other
        // failures.
        const QString token = co_await User::getAuthToken();
        if (token.isEmpty())
            throw std::runtime_error("nobody is signed in");
        // The service decides first. When it declines, the old password stays both in memory and
        // in the stored row, so the local copies do not run ahead of the account.
        if (!co_await UserApi::updatePassword(token, oldPassword, newPassword))
            co_return false;
        user.setPassword(newPassword);
        // `user` is this coroutine's own copy, so the signed-in user needs the new password
        // separately. The ids are compared after the wait because someone else may have signed in
        // meanwhile, or nobody may be signed in any more.
        if (self && m_user && m_user->id() == user.id())
            m_user->setPassword(newPassword);
        // Uses only the local copy and no member, so the row is updated even if the provider was
        // destroyed during the wait.
        co_await User::update(user);
        co_return true;
    } catch (const std::exception& error) {
        logFailure(error, QStringLiteral("changePassword"));
        co_return false;
    }
}

void UserProvider::setSubject(bool waec, const QVariantList& subjects, const QString& name,
                              int slot) {
    const QVariant id = idOfSubjectNamed(subjects, name);
    // Both a signed-in user and a known name are needed; otherwise nothing is written, though
    // `changed` is still emitted.
    if (m_user && id.isValid())
        waec ? m_user->setWaecSubject(slot, id) : m_user->setUtmeSubject(slot, id);
    emit changed();
}

void UserProvider::setUserSubjects(const QVariantList& subjects, const QString& name, int slot) {
    setSubject(false, subjects, name, slot);
}

void UserProvider::setUserWaecSubjects(const QVariantList& subjects, const QString& name,
                                       int slot) {
    setSubject(true, subjects, name, slot);
}

// The shared path of both update operations, which differ only in the service function `call` and
// the name to log. The parameters are taken by value because the callers return the task at once:
// references to their arguments could dangle after the first suspension.
QCoro::Task<bool> UserProvider::sendUser(User user, UserCall call, QString operation) {
    QPointer<UserProvider> self(this);
    try {
        const QString token = co_await User::getAuthToken();
        if (token.isEmpty())
            throw std::runtime_error("nobody is signed in");
        const User answer = co_await call(token, std::move(user));
        if (!self)
            co_return false;
        // The answer comes without a password, which must be put back before it replaces `m_user`
        // or is stored. `keepingPassword` reads members, so `self` is checked before it, and again
        // after it because it can suspend too.
        const User signedIn = co_await keepingPassword(answer);
        if (!self)
            co_return false;
        // Listeners see the new user before it is stored. If the insert then throws, the result is
        // false while `m_user` already holds the service's answer.
        m_user = signedIn;
        emit changed();
        co_await User::insert(signedIn);
        co_return true;
    } catch (const std::exception& error) {
        logFailure(error, operation);
        co_return false;
    }
}

QCoro::Task<bool> UserProvider::updateTask(User user) {
    return sendUser(std::move(user), &UserApi::update, QStringLiteral("update"));
}

QCoro::QmlTask UserProvider::update() {
    // Sends a copy of the user as it is at this call, including subjects picked through
    // `setUserSubjects`; later picks need another call. With nobody signed in the copy is an empty
    // User.
    return updateTask(m_user.value_or(User()));
}

QCoro::Task<bool> UserProvider::updateWaecSubjectsTask(User user) {
    return sendUser(std::move(user), &UserApi::updateWaecSubjects,
                    QStringLiteral("updateWaecSubjects"));
}

QCoro::QmlTask UserProvider::updateWaecSubjects() {
    // The counterpart for subjects picked through `setUserWaecSubjects`, copied at the call in the
    // same way.
    return updateWaecSubjectsTask(m_user.value_or(User()));
}

QCoro::Task<bool> UserProvider::blockTask(qint64 userId) {
    try {
        const QString token = requireToken(co_await User::getAuthToken());
        // Only the service's verdict is returned: `m_user` is not changed and no signal is
        // emitted, so the caller has to refresh what it shows.
        co_return co_await UserApi::block(token, userId);
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("UserProvider - block"));
        co_return false;
    }
}
