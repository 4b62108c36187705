// The local operations of User: the `users` row and the `auth` / `isLoggedIn` rows of `tokens`.
#include "helpers/database/database_helper.h"
#include "helpers/logging.h"
#include "helpers/secrets/key_store.h"
#include "helpers/secrets/sealed_text.h"
#include "helpers/secrets/sealing_error.h"
#include "models/user.h"

namespace {

const QString kTokens = QStringLiteral("tokens");
const QString kUsers = QStringLiteral("users");
const QString kAuth = QStringLiteral("auth");
const QString kLoggedIn = QStringLiteral("isLoggedIn");

// Callers use the first row of the result at most, and an empty result means that nothing is
// stored under that name.
Rows tokenRows(const QString& name) {
    return DBHelper::rawQuery(QStringLiteral("SELECT * FROM tokens WHERE name = ?"), {name});
}

} // namespace

QCoro::Task<QString> User::getAuthToken() {
    const Rows rows = tokenRows(kAuth);
    // Without a row the answer is an empty string and the key store is not touched, so callers
    // tell a missing token by isEmpty().
    if (rows.isEmpty())
        co_return QString();
    co_await KeyStore::ensureLoaded();
    try {
        co_return SealedText::open(rows.first().value(QStringLiteral("token")).toString());
    } catch (const SealingError& error) {
        // Sealed under a key this machine no longer has: as good as no token, so the next
        // sign-in asks the service for a new one.
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("User - getAuthToken"));
        co_return QString();
    }
}

// The token is taken by value because the coroutine can suspend before using it, when a caller's
// string may be gone.
QCoro::Task<qint64> User::addAuthToken(QString token) {
    co_await KeyStore::ensureLoaded();
    // Sealed before the old row is removed: if sealing throws, the stored token is still there.
    const QString sealed = SealedText::seal(token);
    // The old row has to go first, since getAuthToken reads just the first `auth` row and could
    // otherwise return the previous token.
    DBHelper::remove(kTokens, QStringLiteral("name = ?"), {kAuth});
    co_return DBHelper::insert(
        kTokens, {{QStringLiteral("name"), kAuth}, {QStringLiteral("token"), sealed}});
}

int User::deleteToken() {
    return DBHelper::remove(kTokens, QStringLiteral("name = ?"), {kAuth});
}

// The status is stored as plain text, unlike the token, so no key is needed and this can answer
// without suspending.
QString User::getLoginStatus() {
    const Rows rows = tokenRows(kLoggedIn);
    return rows.isEmpty() ? QString() : rows.first().value(QStringLiteral("token")).toString();
}

qint64 User::addLoginStatus(const QString& value) {
    return DBHelper::insert(
        kTokens, {{QStringLiteral("name"), kLoggedIn}, {QStringLiteral("token"), value}});
}

int User::deleteLoginStatus() {
    return DBHelper::remove(kTokens, QStringLiteral("name = ?"), {kLoggedIn});
}

QCoro::Task<std::optional<User>> User::getUser() {
    const Rows rows = DBHelper::rawQuery(QStringLiteral("SELECT * FROM users"));
    if (rows.isEmpty())
        co_return std::nullopt;
    co_await KeyStore::ensureLoaded();
    co_return localFromJson(rows.first());
}

// An unknown email, a user without a password and a wrong password all end in nullopt, so the
// caller cannot tell them apart.
QCoro::Task<std::optional<User>> User::login(QString email, QString password) {
    const Rows rows =
        DBHelper::rawQuery(QStringLiteral("SELECT * FROM users WHERE email = ?"), {email});
    if (rows.isEmpty())
        co_return std::nullopt;
    co_await KeyStore::ensureLoaded();
    User user = localFromJson(rows.first());
    // A user without a password is turned down before the comparison, whatever was typed.
    if (!user.hasPassword() || user.password() != password)
        co_return std::nullopt;
    co_return user;
}

QCoro::Task<qint64> User::insert(User user) {
    co_await KeyStore::ensureLoaded();
    co_return DBHelper::updateOrCreate(kUsers, user.localToJson(), user.m_id);
}

// The row is found by its `sid` column, which is compared with the user's m_id.
QCoro::Task<int> User::update(User user) {
    co_await KeyStore::ensureLoaded();
    co_return DBHelper::update(kUsers, user.localToJson(), QStringLiteral("sid = ?"), {user.m_id});
}

int User::remove() {
    return DBHelper::remove(kUsers);
}
