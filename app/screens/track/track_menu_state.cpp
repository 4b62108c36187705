/*
 * Builds the tile menu of one exam track and carries out the action of a pressed tile. setTrack
 * chooses the tiles, and open takes a tile's action key and pushes the matching route, or starts
 * the game. The game has a longer path: openGameTask checks the user's subjects and opens the
 * challenge dialog, and continueChallengeTask then fetches the questions and opens the game page.
 * The dialog, its subject names and the fetching flag are reported through one signal,
 * challengeChanged.
 */
#include "screens/track/track_menu_state.h"

#include "main/detached_task.h"
#include "main/my_app.h"
#include "models/challenge_track.h"
#include "providers/putme/faculty_putme_provider.h"
#include "providers/putme/institution_putme_provider.h"
#include "providers/putme/question_putme_provider.h"
#include "providers/setting_provider.h"
#include "providers/subject_provider.h"
#include "providers/user_provider.h"
#include "providers/wwtbam_holder.h"
#include "routes/navigator.h"
#include "screens/challenge/challenge_subject_rules.h"
#include "screens/global_components/snack_bar.h"
#include "screens/session_setup/session_setup_rules.h"

#include <QPointer>
#include <algorithm>
#include <chrono>
#include <qcoro/qcorotimer.h>

namespace {

const QString kUtme = QStringLiteral("utme");
const QString kWaec = QStringLiteral("waec");
const QString kPutme = QStringLiteral("putme");

MenuTile tile(const char* label, const char* icon, const char* action) {
    return {QString::fromLatin1(label), QString::fromLatin1(icon), QString::fromLatin1(action)};
}

// The name of the subject with that id among `subjects`, empty when none has it.
QString nameOfSubject(const QList<Subject>& subjects, qint64 id) {
    for (const Subject& subject : subjects)
        if (subject.id() == id)
            return subject.name();
    // An unknown id gives an empty text rather than an error, so a caller that lists names by slot
    // keeps one entry for each slot.
    return {};
}

} // namespace

TrackMenuState::TrackMenuState(QObject* parent) : QObject(parent), m_tiles(this) {}

void TrackMenuState::setTrack(const QString& track) {
    if (track == m_track)
        return;
    m_track = track;
    // The tiles are replaced before the signal, so whoever reacts to trackChanged already finds
    // the new ones.
    m_tiles.setTiles(tilesOf(track));
    emit trackChanged();
}

// The order of the joined lists is the order on screen. "utme" gets six tiles, "waec" five, since
// it has no CBT, and "putme" three, since it has no games either. An unknown track gets none.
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
    // Above a width of 1200 the tiles share one row: six tiles at 1300 give six columns. At
    // exactly 1200 or less there are three, which is also the lower limit for a menu with fewer
    // tiles.
    return width > 1200 ? std::max(3, int(m_tiles.count())) : 3;
}

QString TrackMenuState::home() const {
    // The base of most of the menu's routes: "waec" gives "/waec", but "putme" gives "/post-utme".
    return m_track == kPutme ? QStringLiteral("/post-utme") : QLatin1Char('/') + m_track;
}

// A true result means the notice has already been shown, so the caller only has to stop.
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
    // Scores and leaderboard return before the suspension check, so a suspended account can still
    // open them. An action placed below the check is refused for such an account.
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
        // The mode is stored before the route is pushed, so the page that opens can already read
        // it.
        rootHolder<SettingProvider>()->setSessionMode(QStringLiteral("utme"));
        navigator->push(QStringLiteral("/utme/cbt"));
    } else if (action == QLatin1String("practice")) {
        openPractice();
    } else if (action == QLatin1String("analysis")) {
        navigator->push(home() + QStringLiteral("/statistics"));
    } else if (action == QLatin1String("game")) {
        startDetached(openGameTask(), QStringLiteral("TrackMenuState - openGame"));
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
        // This path is written out because it begins with "/putme", whereas home() gives
        // "/post-utme" for this track.
        navigator->push(QStringLiteral("/putme/institution-faculty-selection"));
        return;
    }
    rootHolder<SettingProvider>()->setSessionMode(QStringLiteral("practice"));
    navigator->push(home() + QStringLiteral("/practice"));
}

QCoro::Task<> TrackMenuState::openGameTask() {
    const ChallengeTrack* game = ChallengeTrack::byName(m_track);
    // A track without a challenge has no entry, and the tile then does nothing.
    if (!game)
        co_return;
    const std::optional<User> user = rootHolder<UserProvider>()->user();
    const QString missing = ChallengeSubjectRules::missingSubjectsNotice(*game, user);
    // With subjects still missing, the user gets the notice and the picker instead of the dialog.
    if (!missing.isEmpty()) {
        rootHolder<SnackBar>()->show(missing, false);
        rootHolder<Navigator>()->push(home() + QStringLiteral("/wwtbam-subject-picker"));
        co_return;
    }
    QPointer<TrackMenuState> self(this);
    const std::optional<QList<Subject>> subjects =
        co_await rootHolder<SubjectProvider>()->getByQuestionTypeTask(m_track);
    // A failed or empty load ends here without opening the dialog, which would have no subject
    // names to show.
    if (!self || !subjects || subjects->isEmpty())
        co_return;
    QStringList names;
    // The names follow the order of the user's slots, not the order of the loaded subjects.
    for (const QVariant& slot : ChallengeSubjectRules::slotsOf(*game, *user))
        names << nameOfSubject(*subjects, slot.toLongLong());
    m_challengeSubjects = names;
    m_challengeDialogOpen = true;
    emit challengeChanged();
}

void TrackMenuState::changeChallengeSubjects() {
    // The dialog sits above every page; the picker takes its place.
    closeChallengeDialog();
    rootHolder<Navigator>()->push(home() + QStringLiteral("/wwtbam-subject-picker"));
}

void TrackMenuState::closeChallengeDialog() {
    // Closing a dialog that is not open emits nothing, so this can be called at any time.
    if (!m_challengeDialogOpen)
        return;
    m_challengeDialogOpen = false;
    emit challengeChanged();
}

void TrackMenuState::continueChallenge() {
    // The flag is raised inside the task before its first wait, so a second press during the fetch
    // starts no second task.
    if (m_fetchingChallenge)
        return;
    startDetached(continueChallengeTask(), QStringLiteral("TrackMenuState - continueChallenge"));
}

QCoro::Task<> TrackMenuState::continueChallengeTask() {
    using namespace std::chrono_literals;
    WWTBAMHolder* holder = challengeHolder(m_track);
    if (!holder)
        co_return;
    QPointer<TrackMenuState> self(this);
    m_fetchingChallenge = true;
    emit challengeChanged();
    co_await QCoro::sleepFor(200ms);
    if (!self)
        co_return;
    Navigator* navigator = rootHolder<Navigator>();
    navigator->showLoading(QStringLiteral("Fetching questions"));
    // The earlier challenge is cleared before the fetch, so its questions are gone by the time new
    // ones arrive.
    holder->clearFetchedChallenge();
    co_await holder->getQuestionsTask();
    // The loading dialog is popped only if it is still open; otherwise the pop would take away
    // whatever is on top. This comes before the test of self and uses only local variables, so the
    // dialog goes away even when the menu has closed meanwhile.
    if (navigator->isLoadingOpen())
        navigator->pop();
    // A menu closed meanwhile opens nothing.
    if (!self)
        co_return;
    // Both flags change before the single signal, so listeners see the fetch ended and the dialog
    // closed together, and only then is the game page pushed.
    m_fetchingChallenge = false;
    m_challengeDialogOpen = false;
    emit challengeChanged();
    navigator->push(home() + QStringLiteral("/wwtbam"));
}
