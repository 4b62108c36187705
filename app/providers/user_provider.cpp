// UserProvider: restoring the session, signing in and out, the device report.
#include "providers/user_provider.h"

#include "helpers/logging.h"
#include "helpers/text/failure_text.h"
#include "main/constants.h"
#include "main/detached_task.h"
#include "services/api/user_api.h"
#include "services/network/connection_helper.h"
#include "services/network/service_error.h"

#include <QPointer>
#include <utility>

namespace {

// Only the presence of the signed-in marker is read.
const QString kSignedInMarker = QStringLiteral("1");

// How often a session without a token looks for the service again.
constexpr std::chrono::seconds kTokenRetry{30};

void logFailure(const std::exception& error, const QString& operation) {
    Log::debug(QString::fromUtf8(error.what()), QStringLiteral("UserProvider - ") + operation);
}

} // namespace

UserProvider::UserProvider(QObject* parent) : QObject(parent) {
    m_tokenRetry.setInterval(kTokenRetry);
    connect(&m_tokenRetry, &QTimer::timeout, this, [this] {
        startDetached(obtainMissingTokenTask(),
                      QStringLiteral("UserProvider - obtainMissingToken"));
    });
}

void UserProvider::setTokenRetryInterval(std::chrono::milliseconds interval) {
    m_tokenRetry.setInterval(interval);
}

void UserProvider::retryTokenWhileMissing() {
    // The first try waits one interval: a sign-in that has just been refused is not repeated at
    // once.
    if (m_user && !m_tokenRetry.isActive())
        m_tokenRetry.start();
}

QCoro::Task<bool> UserProvider::obtainMissingTokenTask() {
    if (m_obtainingToken)
        co_return false;
    QPointer<UserProvider> self(this);
    m_obtainingToken = true;
    bool stored = false;
    try {
        stored = !(co_await User::getAuthToken()).isEmpty();
        const bool canAsk = self && !stored && m_user && m_user->hasPassword();
        if (canAsk && co_await ConnectionHelper::hasConnection() && self && m_user) {
            const User account = *m_user;
            co_await UserApi::login(account.email(), account.password());
            stored = !(co_await User::getAuthToken()).isEmpty();
            if (self && stored)
                emit tokenStored();
        }
        if (self && (stored || !m_user))
            m_tokenRetry.stop();
    } catch (const ServiceError& error) {
        logFailure(error, QStringLiteral("obtainMissingToken"));
        // A password the service refused stays refused: asking again would only use up the
        // account's sign-in attempts. No answer at all is tried again later.
        if (self && error.status() != 0)
            m_tokenRetry.stop();
    } catch (const std::exception& error) {
        logFailure(error, QStringLiteral("obtainMissingToken"));
    }
    if (self)
        m_obtainingToken = false;
    co_return stored;
}

QCoro::Task<User> UserProvider::keepingPassword(User answer) const {
    // The service never sends the password, and the users row cannot be stored without it: the
    // answer keeps the one this machine already knows for the same account.
    if (answer.hasPassword())
        co_return answer;
    if (m_user && m_user->id() == answer.id() && m_user->hasPassword()) {
        answer.setPassword(m_user->password());
        co_return answer;
    }
    const std::optional<User> stored = co_await User::getUser();
    if (stored && stored->id() == answer.id() && stored->hasPassword())
        answer.setPassword(stored->password());
    co_return answer;
}

QCoro::Task<> UserProvider::getByToken() {
    QPointer<UserProvider> self(this);
    try {
        const QString token = co_await User::getAuthToken();
        if (token.isEmpty())
            co_return;
        const std::optional<User> answer = co_await UserApi::getUser(token);
        if (!self || !answer)
            co_return;
        const User user = co_await keepingPassword(*answer);
        if (!self)
            co_return;
        m_user = user;
        emit changed();
        co_await User::insert(user);
    } catch (const std::exception& error) {
        logFailure(error, QStringLiteral("getByToken"));
    }
}

QCoro::Task<> UserProvider::getUserFromLocalDB() {
    QPointer<UserProvider> self(this);
    try {
        if (User::getLoginStatus().isNull())
            co_return;
        std::optional<User> stored = co_await User::getUser();
        if (!self)
            co_return;
        m_user = std::move(stored);
        emit changed();
        retryTokenWhileMissing();
    } catch (const std::exception& error) {
        logFailure(error, QStringLiteral("getUserFromLocalDB"));
    }
}

QCoro::Task<QString> UserProvider::loginTask(QString email, QString password) {
    QPointer<UserProvider> self(this);
    QString failure;
    try {
        const std::optional<User> local = co_await User::login(email, password);
        if (!self)
            co_return {};
        std::optional<User> answer;
        bool serviceDecided = false;
        if (co_await ConnectionHelper::hasConnection() && self) {
            // While the service can be reached it decides: a password changed or reset
            // elsewhere must stop working here too. The stored account stands in only when no
            // answer comes.
            try {
                answer = co_await UserApi::login(email, password);
                serviceDecided = true;
            } catch (const ServiceError& error) {
                if (!local || error.answered())
                    throw;
                logFailure(error, QStringLiteral("login"));
            }
        }
        if (!self)
            co_return {};
        m_user = serviceDecided ? answer : local;
        if (answer) {
            User signedIn = *answer;
            User::remove();
            co_await updateDeviceTask(signedIn);
            signedIn.setPassword(password);
            co_await User::insert(signedIn);
            if (self) {
                m_user = signedIn;
                emit tokenStored();
            }
        }
        // Every successful sign-in, offline ones too, leaves the marker that restores the
        // session at the next start.
        if (self && m_user) {
            User::addLoginStatus(kSignedInMarker);
            retryTokenWhileMissing();
        }
    } catch (const std::exception& error) {
        logFailure(error, QStringLiteral("login"));
        failure = failureText(QString::fromUtf8(error.what()));
    }
    if (self)
        emit changed();
    co_return failure;
}

void UserProvider::carryEmail(const QString& email, const QString& toForm) {
    m_carriedEmail = email;
    m_carriedTo = toForm;
}

QString UserProvider::takeCarriedEmail(const QString& form) {
    if (m_carriedTo != form)
        return {};
    m_carriedTo.clear();
    return std::exchange(m_carriedEmail, QString());
}

void UserProvider::logout() {
    try {
        User::deleteToken();
        User::deleteLoginStatus();
    } catch (const std::exception& error) {
        logFailure(error, QStringLiteral("logout"));
    }
    m_user.reset();
    emit changed();
}

QCoro::Task<> UserProvider::updateDeviceTask(User user) {
    try {
        const QString token = co_await User::getAuthToken();
        if (token.isEmpty())
            co_return;
        user.setDevice(Constants::platformName(), Constants::appVersion());
        co_await UserApi::updateDevice(token, user);
    } catch (const std::exception& error) {
        logFailure(error, QStringLiteral("updateDevice"));
    }
}

QCoro::Task<> UserProvider::reportDeviceOnceTask() {
    if (m_deviceReportSending || m_deviceInfoUpdated || !m_user)
        co_return;
    m_deviceReportSending = true;
    QPointer<UserProvider> self(this);
    co_await updateDeviceTask(*m_user);
    if (!self)
        co_return;
    m_deviceReportSending = false;
    setDeviceInfoUpdateStatus();
}

void UserProvider::setDeviceInfoUpdateStatus() {
    if (m_deviceInfoUpdated)
        return;
    m_deviceInfoUpdated = true;
    emit changed();
}
