/*
 * Runs the account forms: a shared base checks the fields and holds off a second press, and each
 * form supplies send() with its own calls to the user provider. submit() starts submitTask(),
 * which clears old errors, checks the rules, marks the form busy, waits briefly and then awaits
 * send(). The form can be destroyed during a co_await, so a QPointer to it is tested after each
 * one before members are used again. Some forms hand an email address to the next through the user
 * provider; the next form collects it in its constructor, so it must be left there before
 * navigating.
 */
#include "screens/auth/auth_form.h"

#include "main/detached_task.h"
#include "main/my_app.h"
#include "providers/user_provider.h"
#include "routes/navigator.h"
#include "screens/auth/field_rules.h"
#include "screens/global_components/snack_bar.h"
#include "services/network/connection_helper.h"

#include <QTimer>
#include <chrono>
#include <qcoro/qcorotimer.h>

using namespace std::chrono_literals;

AuthForm::AuthForm(const QString& form, const QString& idleText, const QString& busyText,
                   QObject* parent)
    : QObject(parent), m_form(form), m_idleText(idleText), m_busyText(busyText) {}

Navigator* AuthForm::navigator() {
    return rootHolder<Navigator>();
}
SnackBar* AuthForm::snackBar() {
    return rootHolder<SnackBar>();
}
UserProvider* AuthForm::users() {
    return rootHolder<UserProvider>();
}

QVariantMap AuthForm::errors() const {
    // A conflict message replaces a rule message on the same field, since inserting a map
    // overwrites equal keys.
    QVariantMap all = m_ruleErrors;
    all.insert(conflictErrors());
    return all;
}

void AuthForm::setValue(const QString& field, const QString& text) {
    // value() also gives an empty text for a field that was never set, so contains() is what lets
    // a first empty text be stored.
    if (m_values.value(field).toString() == text && m_values.contains(field))
        return;
    m_values.insert(field, text);
    const bool hadError = m_ruleErrors.remove(field) > 0;
    // clearConflictOn() stands first so that it runs even when a rule error was removed; the other
    // way round, || would skip it and the conflict would stay.
    if (clearConflictOn(field) || hadError)
        emit errorsChanged();
}

void AuthForm::takeCarriedEmail(const QString& field) {
    // A form built outside the application (no root) has nothing carried to it.
    if (!MyApp::exists())
        return;
    const QString email = users()->takeCarriedEmail(m_form);
    if (!email.isEmpty())
        m_initial.insert(field, email);
}

// The send() methods read their fields from here, while submitTask() checks the rules on m_values
// directly.
QVariantMap AuthForm::saved() const {
    return FieldRules::saved(m_form, m_values);
}

void AuthForm::setBusy(bool busy) {
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void AuthForm::submit() {
    startDetached(submitTask(), QStringLiteral("AuthForm - submit"));
}

// A press while busy is dropped. The error signal goes out even when no rule fails, so messages
// from the previous attempt disappear; a failed rule then ends the attempt before the form turns
// busy.
QCoro::Task<> AuthForm::submitTask() {
    if (m_busy)
        co_return;
    clearConflicts();
    m_ruleErrors = FieldRules::checkAll(m_form, m_values);
    emit errorsChanged();
    if (!m_ruleErrors.isEmpty())
        co_return;
    setBusy(true);
    QPointer<AuthForm> self(this);
    co_await QCoro::sleepFor(200ms);
    if (!self)
        co_return;
    co_await send(self);
    // Some send() methods have already cleared the busy state themselves; setBusy() then finds no
    // change and emits nothing.
    if (self)
        setBusy(false);
}

// Login ---------------------------------------------------------------------------------------

LoginForm::LoginForm(QObject* parent)
    : AuthForm(QStringLiteral("login"), QStringLiteral("Login"), QStringLiteral("Verifying..."),
               parent) {
    takeCarriedEmail(QStringLiteral("email"));
}

void LoginForm::forgotPassword() {
    // Addressed to "forgotPassword", the form name that ForgotPasswordForm passes to its base and
    // under which its constructor asks for the address.
    users()->carryEmail(saved().value(QStringLiteral("email")).toString(),
                        QStringLiteral("forgotPassword"));
    navigator()->push(QStringLiteral("/forgot-password"));
}

QCoro::Task<> LoginForm::send(QPointer<AuthForm> self) {
    const QVariantMap form = saved();
    const QString email = form.value(QStringLiteral("email")).toString();
    const QString password = form.value(QStringLiteral("password")).toString();
    UserProvider* accounts = users();
    const QString failure = co_await accounts->loginTask(email, password);
    if (!self)
        co_return;
    if (!failure.isEmpty())
        snackBar()->showError(failure);
    const bool online = co_await ConnectionHelper::hasConnection();
    if (!self || !online)
        co_return;
    // Online the sign-in runs a second time, as the stored account may have matched first. It
    // runs only when it cannot send the password again (signed in, with a token): repeating a
    // refused or tokenless attempt would count one press twice against the service's limit of
    // sign-in attempts.
    const bool settled =
        failure.isEmpty() && accounts->isSignedIn() && !(co_await User::getAuthToken()).isEmpty();
    // The condition above may have suspended to read the token, so the form is tested once more.
    if (!self)
        co_return;
    if (settled) {
        const QString again = co_await accounts->loginTask(email, password);
        if (!self)
            co_return;
        if (!again.isEmpty())
            snackBar()->showError(again);
    }
    setBusy(false);
    // The provider's state decides here, not the failure texts: a failed repeat still leads to "/"
    // as long as the account is signed in.
    if (accounts->isSignedIn())
        navigator()->go(QStringLiteral("/"));
}

// Registration --------------------------------------------------------------------------------

RegistrationForm::RegistrationForm(QObject* parent)
    : AuthForm(QStringLiteral("registration"), QStringLiteral("Submit"),
               QStringLiteral("Registering..."), parent) {}

void RegistrationForm::clearConflicts() {
    m_conflictMessage.clear();
    m_usernameTaken = false;
    m_emailTaken = false;
}

// Only an edit of the field in conflict removes the message: with the email taken, changing the
// username leaves it in place. send() sets at most one of the two flags per attempt, so they can
// share one message.
bool RegistrationForm::clearConflictOn(const QString& field) {
    const bool shown = (m_usernameTaken && field == QLatin1String("username")) ||
                       (m_emailTaken && field == QLatin1String("email"));
    if (shown)
        clearConflicts();
    return shown;
}

QVariantMap RegistrationForm::conflictErrors() const {
    if (m_usernameTaken)
        return {{QStringLiteral("username"), m_conflictMessage}};
    if (m_emailTaken)
        return {{QStringLiteral("email"), m_conflictMessage}};
    return {};
}

// Checks the username, then the email, then registers and signs in with the same details, stopping
// at the first check that does not pass. Each showLoading() is matched by one pop() before the
// next step, since a pop() with no dialog open would remove a screen instead.
QCoro::Task<> RegistrationForm::send(QPointer<AuthForm> self) {
    const QVariantMap form = saved();
    User user;
    user.setName(form.value(QStringLiteral("name")).toString());
    user.setUsername(form.value(QStringLiteral("username")).toString());
    user.setEmail(form.value(QStringLiteral("email")).toString());
    user.setPassword(form.value(QStringLiteral("password")).toString());
    UserProvider* accounts = users();
    Navigator* router = navigator();

    router->showLoading(QStringLiteral("Checking if username exist"));
    const bool usernameTaken = co_await accounts->isUsernameExistTask(user.username());
    if (!self)
        co_return;
    router->pop();
    if (usernameTaken) {
        // The message reaches its field through conflictErrors(), and returning lets submitTask()
        // end the busy state, so the student can change the name and submit again.
        m_usernameTaken = true;
        m_conflictMessage = QStringLiteral("Please pick a different username");
        emit errorsChanged();
        co_return;
    }

    router->showLoading(QStringLiteral("Checking if email exist"));
    const UserProvider::Availability email = co_await accounts->emailAvailabilityTask(user.email());
    if (!self)
        co_return;
    router->pop();
    if (email == UserProvider::Availability::Unknown) {
        // Not the address's fault: saying it is taken would send the student after another.
        snackBar()->show(QStringLiteral("Could not check if the email is available. Check your "
                                        "connection and try again."),
                         false);
        co_return;
    }
    if (email == UserProvider::Availability::Taken) {
        m_emailTaken = true;
        m_conflictMessage = QStringLiteral("Email not available");
        emit errorsChanged();
        co_return;
    }

    router->showLoading(QStringLiteral("Completing registration"));
    const bool registered = co_await accounts->registerUserTask(user);
    if (!self)
        co_return;
    router->pop();
    setBusy(false);
    if (!registered) {
        snackBar()->show(QStringLiteral("An error occurred"), false);
        co_return;
    }
    router->showLoading(QStringLiteral("Login you in..."));
    const QString failure = co_await accounts->loginTask(user.email(), user.password());
    if (!self)
        co_return;
    router->pop();
    // The account exists by now, so a failed sign-in is only reported and the form still leaves
    // for "/".
    if (!failure.isEmpty())
        snackBar()->showError(failure);
    router->go(QStringLiteral("/"));
}

// Forgot password -----------------------------------------------------------------------------

ForgotPasswordForm::ForgotPasswordForm(QObject* parent)
    : AuthForm(QStringLiteral("forgotPassword"), QStringLiteral("Send"),
               QStringLiteral("Verifying..."), parent) {
    takeCarriedEmail(QStringLiteral("email"));
}

QCoro::Task<> ForgotPasswordForm::send(QPointer<AuthForm> self) {
    const QString email = saved().value(QStringLiteral("email")).toString();
    const bool sent = co_await users()->requestCodeTask(email);
    if (!self)
        co_return;
    if (sent) {
        // Carried before the push, because ResetPasswordForm takes the address while it is being
        // constructed.
        users()->carryEmail(email, QStringLiteral("resetPassword"));
        navigator()->push(QStringLiteral("/reset-password"));
    } else
        snackBar()->show(QStringLiteral("Invalid email address"), false);
}

// Reset password ------------------------------------------------------------------------------

ResetPasswordForm::ResetPasswordForm(QObject* parent)
    : AuthForm(QStringLiteral("resetPassword"), QStringLiteral("Reset Password"),
               QStringLiteral("Resetting..."), parent) {
    // Kept in a member and not as a field's initial value: send() passes it on to the login form
    // after a successful reset.
    if (MyApp::exists())
        m_email = users()->takeCarriedEmail(QStringLiteral("resetPassword"));
}

QCoro::Task<> ResetPasswordForm::send(QPointer<AuthForm> self) {
    const QVariantMap form = saved();
    const bool reset = co_await users()->resetPasswordTask(
        form.value(QStringLiteral("code")).toString().toLongLong(),
        form.value(QStringLiteral("password")).toString());
    if (!self)
        co_return;
    if (reset) {
        // Straight on to signing in with the new password; Back from there is the dashboard.
        users()->carryEmail(m_email, QStringLiteral("login"));
        // go() has to come before push(): it replaces the whole stack, so in the other order the
        // login page would be gone at once. The stack ends up as "/" with "/login" on top.
        navigator()->go(QStringLiteral("/"));
        navigator()->push(QStringLiteral("/login"));
        snackBar()->show(QStringLiteral("Password reset successful"), true);
    } else {
        snackBar()->show(QStringLiteral("Reset code incorrect"), false);
    }
}

// Update password -----------------------------------------------------------------------------

UpdatePasswordForm::UpdatePasswordForm(QObject* parent)
    : AuthForm(QStringLiteral("updatePassword"), QStringLiteral("Update Password"),
               QStringLiteral("Updating..."), parent) {}

QCoro::Task<> UpdatePasswordForm::send(QPointer<AuthForm> self) {
    const QVariantMap form = saved();
    UserProvider* accounts = users();
    bool changed = false;
    // Without a user no request is made; `changed` stays false and the error message below is
    // shown.
    if (accounts->user()) {
        changed = co_await accounts->updatePasswordTask(
            *accounts->user(), form.value(QStringLiteral("current")).toString(),
            form.value(QStringLiteral("password")).toString());
    }
    if (!self)
        co_return;
    if (changed) {
        snackBar()->show(QStringLiteral("Password successfully changed"), true);
        navigator()->go(QStringLiteral("/"));
    } else {
        snackBar()->show(QStringLiteral("An error occured"), false);
    }
}
