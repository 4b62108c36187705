/*
 * Serves score sessions as card rows and handles opening and sharing one. Set track and recent
 * before calling load(), because changing them does not fetch again. load() starts fetch(), which
 * asks the track's score holder for the recent or the full list and passes it to setSessions();
 * data() then derives texts and colours through ScoreCard. m_generation makes the latest load win,
 * and `loading` stays on until a load succeeds.
 */
#include "screens/score/score_session_list.h"

#include "helpers/utils_helper.h"
#include "main/detached_task.h"
#include "main/my_app.h"
#include "providers/score_provider.h"
#include "providers/user_provider.h"
#include "routes/navigator.h"
#include "screens/global_components/snack_bar.h"
#include "screens/score/score_card.h"
#include "screens/score/score_share.h"

#include <QPointer>

ScoreSessionList::ScoreSessionList(QObject* parent) : ListModel(parent), m_track(&Track::utme()) {}

QString ScoreSessionList::trackName() const {
    return m_track->name;
}

void ScoreSessionList::setTrackName(const QString& name) {
    const Track* track = Track::byName(name);
    // An unknown name is ignored, so m_track always points at a valid track.
    if (!track || track == m_track)
        return;
    m_track = track;
    emit trackChanged();
}

// Takes effect at the next setSessions() or load(); rows already held are not trimmed.
void ScoreSessionList::setRecent(bool recent) {
    if (recent == m_recent)
        return;
    m_recent = recent;
    emit recentChanged();
}

void ScoreSessionList::setLoading(bool loading) {
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

int ScoreSessionList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_sessions.size());
}

QVariant ScoreSessionList::data(const QModelIndex& index, int role) const {
    const Score* session = rowAt(m_sessions, index);
    if (!session)
        return {};
    switch (role) {
    case SessionRole:
        return QVariant::fromValue(*session);
    case TimeAgoRole:
        return UtilsHelper::timeAgo(session->createdAt());
    case BadgeTextRole:
        return ScoreCard::badgeText(*m_track, *session);
    case BadgeColorRole:
        return ScoreCard::getScoreColor(*session);
    case BadgeTextColorRole: {
        // The light green and orange grounds need dark text to be read.
        const QColor ground = ScoreCard::getScoreColor(*session);
        // The light green 0xFFA5D6A7 has a lightness of about 0.74 and gets black text; the darker
        // 0xFF43A047, at about 0.45, gets white.
        return ground.lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
    }
    case TitleLineRole:
        return ScoreCard::titleLine(*m_track, *session);
    case ChipsRole: {
        QStringList chips;
        for (const Subject& subject : session->subjects())
            chips << ScoreCard::chipText(*m_track, subject);
        return chips;
    }
    case IndexRole:
        return index.row();
    default:
        return {};
    }
}

void ScoreSessionList::setSessions(QList<Score> sessions) {
    // Recent mode keeps the first three in the order received, or fewer if there are fewer. The
    // list is moved from only in the other branch.
    replaceRows(m_sessions, m_recent ? sessions.mid(0, 3) : std::move(sessions));
}

void ScoreSessionList::load() {
    startDetached(fetch(), QStringLiteral("ScoreSessionList - load"));
}

QCoro::Task<> ScoreSessionList::fetch() {
    QPointer<ScoreSessionList> self(this);
    // Counted up before anything can return, so even a load that stops for lack of a user makes an
    // earlier pending one stale.
    const int generation = ++m_generation;
    setLoading(true);
    ScoreHolder* holder = scoreHolderOf(*m_track);
    std::optional<QList<Score>> sessions;
    if (m_recent) {
        // Only the recent list needs the user's id here. Without one the coroutine ends with
        // `loading` still on and the old rows in place.
        const auto& user = rootHolder<UserProvider>()->user();
        if (!user || !user->id())
            co_return;
        sessions = co_await holder->getRecentByUserIdTask(*user->id());
    } else {
        sessions = co_await holder->getAllByUserIdTask();
    }
    // A later load (or a closed screen) wins.
    if (!self || generation != m_generation || !sessions)
        co_return;
    setSessions(*sessions);
    setLoading(false);
}

// Any track other than WAEC and post-UTME gets the UTME route.
QString ScoreSessionList::openRoute(const Track& track) {
    if (&track == &Track::waec())
        return QStringLiteral("/waec/score/details");
    if (&track == &Track::putme())
        return QStringLiteral("/post-utme/score/details");
    return QStringLiteral("/utme/score/details");
}

void ScoreSessionList::open(int row) {
    // The row comes from the view, and at() needs a valid index.
    if (row < 0 || row >= m_sessions.size())
        return;
    const Score& session = m_sessions.at(row);
    if (session.id() < 1) {
        rootHolder<SnackBar>()->show(placeholderNotice(), false);
        return;
    }
    // fromValue() copies the session, so the pushed page does not depend on this list keeping its
    // rows.
    rootHolder<Navigator>()->push(openRoute(*m_track), QVariant::fromValue(session));
}

void ScoreSessionList::share(int row) {
    if (row < 0 || row >= m_sessions.size())
        return;
    const auto& user = rootHolder<UserProvider>()->user();
    // With nobody signed in the share goes ahead with an empty name.
    startDetached(ScoreShare::share(*m_track, m_sessions.at(row), user ? user->name() : QString()),
                  QStringLiteral("ScoreItem - share"));
}
