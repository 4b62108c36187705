/*
 * Carries out the account calls: sign-in, registration, look-ups, updates, password changes,
 * blocking and deletion. The usual path is to build a JSON body, await ServiceClient and let
 * ServiceClient::expect check for status 200 before the answer is read. Failures then reach the
 * caller as exceptions, but lookUp turns a refusal into nullopt and updatePassword turns failures
 * into false. login chains several calls: it stores the token, then loads the account through
 * getUser.
 */
#include "services/api/user_api.h"

#include "helpers/logging.h"
#include "services/network/service_client.h"
#include "services/network/service_error.h"

namespace {

QJsonDocument document(const QJsonObject& object) {
    return QJsonDocument(object);
}

// A user without an id gives "0", so callers need a loaded account for the path to name it.
QString idSegment(User user) {
    return QString::number(user.id().value_or(0));
}

// toObject gives an empty object when the answer is some other JSON type, so User::fromJson
// decides what such an answer becomes.
User userFrom(const QJsonValue& answer) {
    return User::fromJson(answer.toObject());
}

// The account as the update calls send it. The service ignores `password` there (passwords
// change only through /api/password/*), so the typed password is not sent along with every
// subject choice or device report: the key stays, its value is null.
OrderedJson accountBody(const User& user) {
    OrderedJson body = user.toJson();
    body.insert(QStringLiteral("password"), QJsonValue(QJsonValue::Null));
    return body;
}

QCoro::Task<std::optional<QJsonObject>> lookUp(QString path, QString logName) {
    const ServiceReply reply = co_await ServiceClient::get(path, HeaderSet::AnonymousRead);
    // Status 0 is kept apart from a refusal: updatePassword reads errorText instead of a body for
    // it. Here it goes on to expect, while a status such as 404 ends as nullopt.
    if (reply.status != 0 && reply.status != 200) {
        Log::debug(reply.bodyText(), logName);
        co_return std::nullopt;
    }
    co_return ServiceClient::expect(reply, 200, {}).toObject();
}

} // namespace

QCoro::Task<std::optional<User>> UserApi::login(QString email, QString password) {
    try {
        const QJsonDocument body =
            document({{QStringLiteral("email"), email}, {QStringLiteral("password"), password}});
        const ServiceReply reply = co_await ServiceClient::post(QStringLiteral("/api/login"),
                                                                HeaderSet::AnonymousJson, {}, body);
        const QJsonObject answer = ServiceClient::expect(reply, 200, reply.bodyText()).toObject();
        const QString token = answer.value(QStringLiteral("token")).toString();
        // The token is stored before getUser runs, so a failure while loading the account does not
        // undo the storing. If the answer has no token string, token is null and getUser, once
        // reached, gives nullopt without a request.
        co_await User::addAuthToken(token);
        // Awaited inside the try so that a failure in getUser is also logged as a login failure
        // before it is rethrown.
        co_return co_await getUser(token);
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("UserApi - login"));
        throw;
    }
}

QCoro::Task<std::optional<User>> UserApi::getUser(QString token) {
    if (token.isNull())
        co_return std::nullopt;
    const ServiceReply reply = co_await ServiceClient::get(QStringLiteral("/api/users/auth"),
                                                           HeaderSet::AuthenticatedNoBody, token);
    const QJsonObject answer =
        ServiceClient::expect(reply, 200, QStringLiteral("Failed to load user") + reply.bodyText())
            .toObject();
    // An answer that is not an object also ends here, because toObject makes it empty.
    if (answer.isEmpty())
        co_return std::nullopt;
    co_return User::fromJson(answer);
}

QCoro::Task<bool> UserApi::registerUser(User user) {
    const QJsonDocument body = document({{QStringLiteral("name"), user.name()},
                                         {QStringLiteral("username"), user.username()},
                                         {QStringLiteral("email"), user.email()},
                                         {QStringLiteral("password"), user.password()}});
    const ServiceReply reply = co_await ServiceClient::post(QStringLiteral("/api/register"),
                                                            HeaderSet::AnonymousJson, {}, body);
    // Called for its check alone: the method has no path that returns false, and a refusal shows
    // as an exception.
    ServiceClient::expect(reply, 200, QStringLiteral("Failed to register user"));
    co_return true;
}

QCoro::Task<std::optional<QJsonObject>> UserApi::getByEmail(QString email) {
    return lookUp(QStringLiteral("/api/users/email/") + ServiceClient::segment(email),
                  QStringLiteral("UserApi - getByEmail"));
}

QCoro::Task<std::optional<QJsonObject>> UserApi::getByUsername(QString username) {
    return lookUp(QStringLiteral("/api/users/username/") + ServiceClient::segment(username),
                  QStringLiteral("UserApi - getByUsername"));
}

QCoro::Task<User> UserApi::updateDevice(QString token, User user) {
    OrderedJson body = accountBody(user);
    body.insert(QStringLiteral("platform"), user.platform());
    body.insert(QStringLiteral("version"), user.version());
    const ServiceReply reply =
        co_await ServiceClient::send("PATCH", QStringLiteral("/api/users/device-version"),
                                     HeaderSet::AuthenticatedJson, token, body.toJson());
    co_return userFrom(
        ServiceClient::expect(reply, 200, QStringLiteral("Failed to update user device info")));
}

QCoro::Task<User> UserApi::update(QString token, User user) {
    const ServiceReply reply = co_await ServiceClient::send(
        "PATCH", QStringLiteral("/api/users/") + idSegment(user), HeaderSet::AuthenticatedJson,
        token, accountBody(user).toJson());
    co_return userFrom(ServiceClient::expect(reply, 200, QStringLiteral("Failed to update user")));
}

QCoro::Task<User> UserApi::updateWaecSubjects(QString token, User user) {
    // Same body and failure text as update; only the path differs. A change to accountBody reaches
    // both calls and updateDevice.
    const ServiceReply reply = co_await ServiceClient::send(
        "PATCH", QStringLiteral("/api/users/waec/") + idSegment(user), HeaderSet::AuthenticatedJson,
        token, accountBody(user).toJson());
    co_return userFrom(ServiceClient::expect(reply, 200, QStringLiteral("Failed to update user")));
}

QCoro::Task<> UserApi::remove(QString token, qint64 id) {
    const ServiceReply reply = co_await ServiceClient::remove(
        QStringLiteral("/api/users/") + QString::number(id), HeaderSet::AuthenticatedNoBody, token);
    ServiceClient::expect(reply, 200, QStringLiteral("Failed to delete user"));
}

QCoro::Task<bool> UserApi::requestCode(QString email) {
    const QJsonDocument body = document({{QStringLiteral("email"), email}});
    const ServiceReply reply = co_await ServiceClient::post(QStringLiteral("/api/password/code"),
                                                            HeaderSet::AnonymousJson, {}, body);
    // A 200 is not yet a yes: the answer itself is the result, and anything but JSON true gives
    // false.
    co_return ServiceClient::expect(reply, 200,
                                    QStringLiteral("Failed to send password reset email"))
        .toBool();
}

QCoro::Task<bool> UserApi::resetPassword(qint64 code, QString password) {
    const QJsonDocument body =
        document({{QStringLiteral("code"), code}, {QStringLiteral("password"), password}});
    const ServiceReply reply = co_await ServiceClient::post(QStringLiteral("/api/password/reset"),
                                                            HeaderSet::AnonymousJson, {}, body);
    // As in requestCode, a 200 answer of false, or one that is not a boolean, gives false without
    // an exception.
    co_return ServiceClient::expect(reply, 200, QStringLiteral("Failed to reset password"))
        .toBool();
}

QCoro::Task<bool> UserApi::updatePassword(QString token, QString oldPassword, QString newPassword) {
    try {
        const QJsonDocument body = document({{QStringLiteral("old_password"), oldPassword},
                                             {QStringLiteral("password"), newPassword}});
        const ServiceReply reply = co_await ServiceClient::post(
            QStringLiteral("/api/password/update"), HeaderSet::AuthenticatedJson, token, body);
        if (reply.status == 200)
            co_return true;
        // Status 0 has its text in errorText, any other status in the body. Both this branch and
        // the catch fall through to the single co_return false.
        Log::debug(reply.status == 0 ? reply.errorText : reply.bodyText(),
                   QStringLiteral("UserApi - updatePassword"));
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("UserApi - updatePassword"));
    }
    co_return false;
}

QCoro::Task<bool> UserApi::block(QString token, qint64 userId) {
    const QJsonDocument body = document({{QStringLiteral("blocked_user_id"), userId}});
    const ServiceReply reply = co_await ServiceClient::post(
        QStringLiteral("/api/users/block"), HeaderSet::AuthenticatedJson, token, body);
    if (reply.status != 200) {
        Log::debug(QStringLiteral("UserApi - block: ") + reply.bodyText());
        throw ServiceError(QStringLiteral("Failed to update user"), reply.status);
    }
    co_return true;
}
