/*
 * Turns the journal's unsubmitted session into a one-sentence offer and, when it is accepted, puts
 * it back into the track's question holder and the settings. Construction and refresh() fill
 * m_pending; summary(), resume() and discard() work from that copy and do not read the journal
 * again. resume() makes its checks and restores the questions before it touches the settings, so
 * an early empty route leaves the offer standing.
 */
#include "screens/session/session_resume.h"

#include "main/my_app.h"
#include "providers/putme/institution_putme_provider.h"
#include "providers/putme/question_putme_provider.h"
#include "providers/question_provider.h"
#include "providers/setting_provider.h"
#include "providers/waec/question_waec_provider.h"
#include "screens/session/session_clock.h"

#include <QLocale>

namespace {

const QString kInstitutionKey = QStringLiteral("institution");

// Tracks are compared by address, so the reference has to be one of Track's own objects: a copy of
// the WAEC track would fall through to the UTME holder.
QuestionSetHolder* holderOf(const Track& track) {
    if (&track == &Track::waec())
        return rootHolder<QuestionWAECProvider>();
    if (&track == &Track::putme())
        return rootHolder<QuestionPUTMEProvider>();
    return rootHolder<QuestionProvider>();
}

QString trackLabel(const Track& track) {
    if (&track == &Track::waec())
        return QStringLiteral("WAEC");
    if (&track == &Track::putme())
        return QStringLiteral("Post-UTME");
    return QStringLiteral("UTME");
}

QString modeLabel(const QString& mode) {
    if (mode == SessionResume::kTestMode)
        return QStringLiteral("computer-based test");
    if (mode == SessionResume::kTheoryMode)
        return QStringLiteral("theory session");
    return QStringLiteral("practice session");
}

} // namespace

SessionResume::SessionResume(QObject* parent) : QObject(parent) {
    refresh();
}

void SessionResume::refresh() {
    m_pending = SessionJournal().pending();
    emit changed();
}

QString SessionResume::summary() const {
    if (!m_pending)
        return {};
    int total = 0;
    int answered = 0;
    for (const FetchedSet& set : m_pending->sets)
        total += int(set.questions.size());
    for (const SessionJournal::Entry& entry : m_pending->entries) {
        // Option id 0 is an entry without a chosen answer. Two sets of 40 and 20 questions with 25
        // entries, 3 of them with id 0, read "22 of 60".
        if (entry.optionId != 0)
            ++answered;
    }
    const QString started = QLocale(QLocale::English, QLocale::UnitedStates)
                                .toString(m_pending->startedAt.toLocalTime(),
                                          QStringLiteral("ddd d MMM yyyy 'at' HH:mm"));
    // The three strings go in with one arg() call, so a percent sign inside one of them is not
    // taken for a marker; the two numbers then fill %4 and %5 in turn.
    QString text = QStringLiteral("Your %1 %2 of %3 was not submitted: %4 of %5 questions answered")
                       .arg(trackLabel(*m_pending->track), modeLabel(m_pending->mode), started)
                       .arg(answered)
                       .arg(total);
    if (m_pending->mode == kTestMode) {
        // A throwaway clock works out the time left from the test's total and the time already
        // used. The extra-time multiplier is the present setting, not one kept with the session.
        SessionClock clock;
        clock.start(SessionClock::testTotalMs(rootHolder<SettingProvider>()->extraTimeMultiplier()),
                    m_pending->clockUsedMs);
        clock.stop();
        text += QStringLiteral(", %1 left").arg(clock.remainingText());
    }
    return text + QStringLiteral(".");
}

QString SessionResume::resume() {
    if (!m_pending)
        return {};
    // A copy, so the session being restored stays the same whatever happens to m_pending during
    // the calls below.
    const SessionJournal::Pending session = *m_pending;
    const Track& track = *session.track;
    std::optional<InstitutionPUTME> institution;
    if (&track == &Track::putme()) {
        // Without its institution the session could not be submitted.
        try {
            institution =
                InstitutionPUTME::fromJson(session.setup.value(kInstitutionKey).toObject());
        } catch (const std::exception&) {
        }
        // A missing key yields an empty object instead of an error, so id 0 is refused as well as
        // a throw.
        if (!institution || institution->id() == 0)
            return {};
    }
    if (!SessionJournal::restore(session, *holderOf(track)))
        return {};
    rootHolder<SettingProvider>()->setType(track.name);
    QString route;
    if (&track == &Track::waec()) {
        rootHolder<QuestionWAECProvider>()->setQuestionMode(session.mode == kTheoryMode);
        route = QStringLiteral("/waec/question");
    } else if (institution) {
        // The setter picks by name from a list; a list of one makes the restored institution the
        // choice without loading the others.
        rootHolder<InstitutionPUTMEProvider>()->setInstitution({*institution}, institution->name());
        route = QStringLiteral("/putme-question");
    } else {
        rootHolder<SettingProvider>()->setSessionMode(session.mode);
        route = QStringLiteral("/question");
    }
    // Must come before the route is returned, because the screen behind that route takes the
    // session over from here.
    SessionJournal::handOver({session.sessionId, session.clockUsedMs}, track);
    m_pending.reset();
    emit changed();
    return route;
}

void SessionResume::discard() {
    if (!m_pending)
        return;
    // The id comes from m_pending, so the journal is cleared before the reset.
    SessionJournal().clear(m_pending->sessionId);
    m_pending.reset();
    emit changed();
}

// Writes the institution under the key that resume() reads. Without a selection the object stays
// empty, and resume() would then refuse the post-UTME session.
QJsonObject SessionResume::captureSetup(const Track& track) {
    QJsonObject setup;
    if (&track == &Track::putme()) {
        const auto& institution = rootHolder<InstitutionPUTMEProvider>()->selectedInstitution();
        if (institution)
            setup.insert(kInstitutionKey, institution->toJson());
    }
    return setup;
}
