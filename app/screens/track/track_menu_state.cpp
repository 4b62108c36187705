#include "screens/track/track_menu_state.h"

#include "main/my_app.h"
#include "providers/putme/faculty_putme_provider.h"
#include "providers/putme/institution_putme_provider.h"
#include "providers/putme/question_putme_provider.h"
#include "providers/setting_provider.h"
#include "providers/user_provider.h"
#include "routes/navigator.h"
#include "screens/global_components/snack_bar.h"
#include "screens/session_setup/session_setup_rules.h"

#include <algorithm>

namespace {

const QString kUtme = QStringLiteral("utme");
const QString kWaec = QStringLiteral("waec");
const QString kPutme = QStringLiteral("putme");

MenuTile tile(const char* label, const char* icon, const char* action) {
    return {QString::fromLatin1(label), QString::fromLatin1(icon), QString::fromLatin1(action)};
}

} // namespace

TrackMenuState::TrackMenuState(QObject* parent) : QObject(parent), m_tiles(this) {}

void TrackMenuState::setTrack(const QString& track) {
    if (track == m_track)
        return;
    m_track = track;
    m_tiles.setTiles(tilesOf(track));
    emit trackChanged();
}

QList<MenuTile> TrackMenuState::tilesOf(const QString& track) {
    const QList<MenuTile> shared = {
        tile("Scores", "history", "scores"),
        tile("Analysis", "analytics", "analysis"),
    };
    const QList<MenuTile> games = {
        tile("Game", "game", "game"),
        tile("Leaderboard", "leaderboard", "leaderboard"),
    };
    if (track == kUtme)
        return QList<MenuTile>{tile("CBT", "computer", "cbt"),
                               tile("Practice", "edit", "practice")} +
               shared + games;
    if (track == kWaec)
        return QList<MenuTile>{tile("Practice", "edit", "practice")} + shared + games;
    if (track == kPutme)
        return QList<MenuTile>{tile("Practice", "edit", "practice")} + shared;
    return {};
}

int TrackMenuState::columnsFor(qreal width) const {
    return width > 1200 ? std::max(3, int(m_tiles.count())) : 3;
}

QString TrackMenuState::home() const {
    return m_track == kPutme ? QStringLiteral("/post-utme") : QLatin1Char('/') + m_track;
}

bool TrackMenuState::refusedForSuspension() const {
    const QString refusal =
        SessionSetupRules::suspensionRefusal(rootHolder<UserProvider>()->user());
    if (refusal.isEmpty())
        return false;
    rootHolder<SnackBar>()->show(refusal, false);
    return true;
}

void TrackMenuState::open(const QString& action) {
    Navigator* navigator = rootHolder<Navigator>();
    if (action == QLatin1String("scores")) {
        navigator->push(home() + QStringLiteral("/history"));
        return;
    }
    if (action == QLatin1String("leaderboard")) {
        navigator->push(home() + QStringLiteral("/leaderboard"));
        return;
    }
    if (refusedForSuspension())
        return;
    if (action == QLatin1String("cbt")) {
        rootHolder<SettingProvider>()->setSessionMode(QStringLiteral("utme"));
        navigator->push(QStringLiteral("/utme/cbt"));
    } else if (action == QLatin1String("practice")) {
        openPractice();
    } else if (action == QLatin1String("analysis")) {
        navigator->push(home() + QStringLiteral("/statistics"));
    } else if (action == QLatin1String("game")) {
        navigator->push(home() + QStringLiteral("/wwtbam"));
    }
}

void TrackMenuState::openPractice() {
    Navigator* navigator = rootHolder<Navigator>();
    if (m_track == kPutme) {
        // Each visit chooses the institution and faculty afresh.
        auto* institutions = rootHolder<InstitutionPUTMEProvider>();
        institutions->clearInstitutions();
        institutions->unSetSelectedInstitution();
        rootHolder<FacultyPUTMEProvider>()->clearFaculty();
        rootHolder<QuestionPUTMEProvider>()->clearFetchedQuestionsSelection();
        navigator->push(QStringLiteral("/putme/institution-faculty-selection"));
        return;
    }
    rootHolder<SettingProvider>()->setSessionMode(QStringLiteral("practice"));
    navigator->push(home() + QStringLiteral("/practice"));
}
