/*
 * Carries out sign-out, local reset and account deletion, reaching the shared providers and the
 * Navigator through a small lookup helper. Only deletion has a dialog here; a reset starts at
 * once. Both longer actions are coroutines that show a loading dialog, pause, do the work and pop
 * the dialog before they report the outcome. Success signs out and goes to "/", failure shows a
 * notice.
 */
#include "screens/settings_actions.h"

#include "helpers/logging.h"
#include "main/my_app.h"
#include "providers/setting_provider.h"
#include "providers/user_provider.h"
#include "routes/navigator.h"
#include "screens/snack_bar.h"

#include <chrono>
#include <qcoro/qcorotimer.h>

using namespace std::chrono_literals;

namespace {
template <class Holder> Holder* holder() {
    return MyApp::instance()->holder<Holder>();
}
const QString kDeleteDialog = QStringLiteral("deleteAccount");
} // namespace

SettingsActions::SettingsActions(QObject* parent) : QObject(parent) {
    // The signal fires for changes to any dialog, so listeners read deleteDialogOpen again even
    // when its value is the same.
    connect(holder<Navigator>(), &Navigator::dialogsChanged, this,
            &SettingsActions::deleteDialogOpenChanged);
}

bool SettingsActions::deleteDialogOpen() const {
    return holder<Navigator>()->isOpen(kDeleteDialog);
}

// Does nothing when the deletion dialog is no longer the last one, so a close that follows the
// Navigator's own pop does not remove a further entry.
void SettingsActions::dialogClosed() {
    Navigator* router = holder<Navigator>();
    // Closed by the user while it is the top dialog: the route goes with it.
    if (!router->dialogs().isEmpty() && router->dialogs().last() == kDeleteDialog)
        router->pop();
}

void SettingsActions::logout() {
    holder<UserProvider>()->logout();
    holder<Navigator>()->go(QStringLiteral("/"));
}

void SettingsActions::resetLocalData() {
    resetLocalDataTask();
}

QCoro::Task<> SettingsActions::resetLocalDataTask() {
    QPointer<SettingsActions> self(this);
    Navigator* router = holder<Navigator>();
    router->showLoading(QStringLiteral("Data reset in progress..."));
    // Suspending here lets the event loop show the loading dialog before the reset, which is a
    // plain call and holds the thread until it returns.
    co_await QCoro::sleepFor(200ms);
    if (!self)
        co_return;
    const bool reset = holder<SettingProvider>()->reset();
    if (!self)
        co_return;
    router->pop();
    if (reset) {
        holder<UserProvider>()->logout();
        router->go(QStringLiteral("/"));
    } else {
        holder<SnackBar>()->show(QStringLiteral("An error occurred"), false);
    }
}

void SettingsActions::askToDelete() {
    holder<Navigator>()->openDialog(kDeleteDialog);
}

void SettingsActions::deleteAccount(const QString& password) {
    deleteAccountTask(password);
}

QCoro::Task<> SettingsActions::deleteAccountTask(QString password) {
    QPointer<SettingsActions> self(this);
    UserProvider* accounts = holder<UserProvider>();
    // A copy that outlives the awaits below, so the check and the deletion work on the same
    // account even if the provider's user changes.
    const std::optional<User> user = accounts->user();
    bool matches = false;
    // An empty password or a missing user skips the login call and falls through to the notice.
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
    // Past this point a user is known to exist, which the dereference in the deletion call relies
    // on.
    if (!matches) {
        holder<SnackBar>()->show(QStringLiteral("Please enter your login password"), false);
        co_return;
    }
    Navigator* router = holder<Navigator>();
    router->showLoading(QStringLiteral("Account deletion in progress..."));
    co_await QCoro::sleepFor(200ms);
    if (!self)
        co_return;
    const bool deleted = co_await holder<SettingProvider>()->deleteAccountTask(*user);
    if (!self)
        co_return;
    router->pop();
    if (deleted) {
        accounts->logout();
        router->go(QStringLiteral("/"));
    } else {
        holder<SnackBar>()->show(QStringLiteral("An error occurred"), false);
    }
}
