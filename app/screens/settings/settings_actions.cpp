/*
 * Runs sign-out, local reset and account deletion for the settings screen, with the Navigator
 * holding the dialogs and their open state. Reset and deletion each open a question first; the
 * confirmed action then runs as a detached coroutine that shows a loading dialog, waits briefly,
 * does the work and removes the dialog. Success signs the user out and goes to "/", while failure
 * shows a notice and leaves the user signed in.
 */
#include "screens/settings/settings_actions.h"

#include "helpers/logging.h"
#include "main/detached_task.h"
#include "main/my_app.h"
#include "providers/setting_provider.h"
#include "providers/user_provider.h"
#include "routes/navigator.h"
#include "screens/global_components/snack_bar.h"

#include <chrono>
#include <qcoro/qcorotimer.h>

using namespace std::chrono_literals;

namespace {
// The same texts open a dialog, ask whether it is open and recognise it on top, so each must stay
// identical in all three uses.
const QString kDeleteDialog = QStringLiteral("deleteAccount");
const QString kResetDialog = QStringLiteral("resetData");
} // namespace

SettingsActions::SettingsActions(QObject* parent) : QObject(parent) {
    // The Navigator has one signal for all its dialogs, so a change to either one makes both open
    // properties be read again.
    connect(rootHolder<Navigator>(), &Navigator::dialogsChanged, this,
            &SettingsActions::deleteDialogOpenChanged);
    connect(rootHolder<Navigator>(), &Navigator::dialogsChanged, this,
            &SettingsActions::resetDialogOpenChanged);
}

bool SettingsActions::deleteDialogOpen() const {
    return rootHolder<Navigator>()->isOpen(kDeleteDialog);
}

// Pops only when the named dialog is on top. If it was already popped, the top is another dialog
// or the list is empty, and popping then would remove something else. The empty test comes first
// because last() needs an element.
void SettingsActions::closeIfOnTop(const QString& dialog) {
    Navigator* router = rootHolder<Navigator>();
    // Closed by the user while it is the top dialog: the route goes with it.
    if (!router->dialogs().isEmpty() && router->dialogs().last() == dialog)
        router->pop();
}

void SettingsActions::dialogClosed() {
    closeIfOnTop(kDeleteDialog);
}

bool SettingsActions::resetDialogOpen() const {
    return rootHolder<Navigator>()->isOpen(kResetDialog);
}

void SettingsActions::askToReset() {
    rootHolder<Navigator>()->openDialog(kResetDialog);
}

void SettingsActions::resetDialogClosed() {
    closeIfOnTop(kResetDialog);
}

void SettingsActions::logout() {
    rootHolder<UserProvider>()->logout();
    rootHolder<Navigator>()->go(QStringLiteral("/"));
}

void SettingsActions::resetLocalData() {
    startDetached(resetLocalDataTask(), QStringLiteral("SettingsActions - resetLocalData"));
}

QCoro::Task<> SettingsActions::resetLocalDataTask() {
    QPointer<SettingsActions> self(this);
    // Closed before the loading dialog opens, while the question can still be the one on top.
    closeIfOnTop(kResetDialog);
    Navigator* router = rootHolder<Navigator>();
    router->showLoading(QStringLiteral("Data reset in progress..."));
    // The wait gives control back to the event loop, so the loading dialog can be drawn before
    // reset(), which is called without co_await, runs.
    co_await QCoro::sleepFor(200ms);
    if (!self)
        co_return;
    const bool reset = rootHolder<SettingProvider>()->reset();
    if (!self)
        co_return;
    router->pop();
    if (reset) {
        rootHolder<UserProvider>()->logout();
        router->go(QStringLiteral("/"));
    } else {
        rootHolder<SnackBar>()->show(QStringLiteral("An error occurred"), false);
    }
}

void SettingsActions::askToDelete() {
    rootHolder<Navigator>()->openDialog(kDeleteDialog);
}

void SettingsActions::deleteAccount(const QString& password) {
    startDetached(deleteAccountTask(password), QStringLiteral("SettingsActions - deleteAccount"));
}

// The password is taken by value so that the coroutine owns a copy; a reference from the caller
// could end at the first suspension.
QCoro::Task<> SettingsActions::deleteAccountTask(QString password) {
    QPointer<SettingsActions> self(this);
    UserProvider* accounts = rootHolder<UserProvider>();
    const std::optional<User> user = accounts->user();
    // Stays false for an empty password, no signed-in user, a wrong password and an error during
    // the check, so these cases all end in the same notice.
    bool matches = false;
    if (!password.isEmpty() && user) {
        // The password is compared as the offline sign-in compares it: with the stored account.
        try {
            matches = (co_await User::login(user->email(), password)).has_value();
        } catch (const std::exception& error) {
            Log::debug(QString::fromUtf8(error.what()),
                       QStringLiteral("SettingsActions - deleteAccount"));
        }
    }
    if (!self)
        co_return;
    if (!matches) {
        rootHolder<SnackBar>()->show(QStringLiteral("Please enter your login password"), false);
        co_return;
    }
    Navigator* router = rootHolder<Navigator>();
    router->showLoading(QStringLiteral("Account deletion in progress..."));
    co_await QCoro::sleepFor(200ms);
    if (!self)
        co_return;
    // Reached only when matches is true, which requires a user, so the optional has a value here.
    // It is the copy taken at the start, hence the account whose password was checked.
    const bool deleted = co_await rootHolder<SettingProvider>()->deleteAccountTask(*user);
    if (!self)
        co_return;
    router->pop();
    if (deleted) {
        accounts->logout();
        router->go(QStringLiteral("/"));
    } else {
        rootHolder<SnackBar>()->show(QStringLiteral("An error occurred"), false);
    }
}
