#pragma once

#include "models/user.h"

#include <QJsonObject>
#include <optional>
#include <qcoro/qcorotask.h>

// The account endpoints, one operation each. Failures are ServiceError with the fixed message of
// the endpoint unless said otherwise.
class UserApi {
public:
    // Stores the answer's token (User::addAuthToken) and answers the account it opens. A refusal
    // carries the service's answer body; every failure is logged under "UserApi - login".
    static QCoro::Task<std::optional<User>> login(QString email, QString password);
    // nullopt without a request for a null token, and for an empty answer object.
    static QCoro::Task<std::optional<User>> getUser(QString token);
    static QCoro::Task<bool> registerUser(User user);
    // The answer object, or nullopt for any status but 200 (the body goes to the debug log).
    static QCoro::Task<std::optional<QJsonObject>> getByEmail(QString email);
    static QCoro::Task<std::optional<QJsonObject>> getByUsername(QString username);
    static QCoro::Task<User> updateDevice(QString token, User user);
    static QCoro::Task<User> update(QString token, User user);
    static QCoro::Task<User> updateWaecSubjects(QString token, User user);
    // `delete` of the account.
    // Hides everything `userId` writes from the signed-in user. True on 200; otherwise the body
    // goes to the debug log and ServiceError("Failed to update user") is thrown.
    static QCoro::Task<bool> block(QString token, qint64 userId);
    static QCoro::Task<> remove(QString token, qint64 id);
    static QCoro::Task<bool> requestCode(QString email);
    static QCoro::Task<bool> resetPassword(qint64 code, QString password);
    // True on 200; false for any other status or failure (logged), never throws.
    static QCoro::Task<bool> updatePassword(QString token, QString oldPassword,
                                            QString newPassword);
};
