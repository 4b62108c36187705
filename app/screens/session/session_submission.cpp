// Submitting a session: the confirmation table, the half-answered rule, time-up, and the
// hand-over to the track's answer holder.
#include "main/detached_task.h"
#include "providers/question_set_holder.h"
#include "routes/navigator.h"
#include "screens/global_components/snack_bar.h"
#include "screens/session/session_controller.h"

#include <QPointer>
#include <algorithm>
#include <chrono>
#include <qcoro/qcorotimer.h>

namespace {

const QString kTooFew =
    QStringLiteral("You need to attempt more than 50% of questions before submission");

} // namespace

// Counts over all sets together, so the half-answered rule applies to the whole session and not to
// each subject.
std::pair<int, int> SessionController::answeredOfTotal() const {
    int answered = 0;
    int total = 0;
    for (const FetchedSet& set : sets()) {
        for (const Question& question : set.questions) {
            ++total;
            if (question.selectedOption())
                ++answered;
        }
    }
    return {answered, total};
}

void SessionController::refreshSummary() {
    QList<SubmitSummaryModel::Line> lines;
    const QList<FetchedSet>& all = sets();
    for (int i = 0; i < all.size(); ++i) {
        const QList<Question>& questions = all.at(i).questions;
        // An empty subject is not counted.
        if (questions.isEmpty())
            continue;
        const int answered =
            int(std::count_if(questions.begin(), questions.end(),
                              [](const Question& q) { return q.selectedOption().has_value(); }));
        // Row i of the subject tabs belongs to set i, so the index must keep counting past the
        // empty sets skipped above.
        QString name = m_subjects.data(m_subjects.index(i), SubjectTabModel::LabelRole).toString();
        // Cuts the tab's own count at the last " (", so brackets within a name survive: "Physics
        // (Core) (40)" becomes "Physics (Core)" before the count is added again. A label without "
        // (" is kept whole.
        name = name.left(name.lastIndexOf(QStringLiteral(" (")));
        lines << SubmitSummaryModel::Line{name + QStringLiteral(" (") +
                                              QString::number(questions.size()) + QLatin1Char(')'),
                                          answered, int(questions.size()) - answered};
    }
    m_summary.setLines(lines);
}

// Unanswered questions are included, so the list is as long as the session.
QList<Answer> SessionController::sessionAnswers() const {
    QList<Answer> answers;
    for (const FetchedSet& set : sets()) {
        for (const Question& question : set.questions)
            answers << Answer::fromSession(question);
    }
    return answers;
}

// Empty sets are left out, so a key's position here can differ from its set's index.
QStringList SessionController::subjectKeys() const {
    QStringList keys;
    for (const FetchedSet& set : sets()) {
        if (!set.questions.isEmpty())
            keys << set.subjectId;
    }
    return keys;
}

void SessionController::askSubmit() {
    if (!m_rules.submits() || m_submitting || m_submitted)
        return;
    refreshSummary();
    setDialogs(true, false);
}

// Closes only the submit dialog; the leave dialog keeps its state.
void SessionController::cancelSubmit() {
    setDialogs(false, m_leaveDialogOpen);
}

void SessionController::confirmSubmit() {
    if (m_submitDialogOpen)
        startSubmission(true);
}

// Time-up skips the dialog and passes false, which makes submit() go ahead even with too few
// answers.
void SessionController::onClockExpired() {
    if (m_rules.timed && !m_submitted)
        startSubmission(false);
}

void SessionController::startSubmission(bool fromDialog) {
    // Set before anything is awaited: a tap and a time-up can never both submit.
    if (m_submitting || m_submitted || !m_open)
        return;
    m_submitting = true;
    emit submittingChanged();
    startDetached(submit(fromDialog), QStringLiteral("SessionController - submit"));
}

// Ends in one of three ways: too few answers from the dialog returns to the session, too few at
// time-up goes home and stores in the background, and otherwise a loading page is shown while the
// answers are stored. The journal is cleared only after a successful store, so a failed one can
// still be resumed.
QCoro::Task<> SessionController::submit(bool fromDialog) {
    QPointer<SessionController> self(this);
    // The question on screen is left now: its seconds count.
    countShownTime();
    // What is needed after an await is copied into locals here, since the controller may be
    // destroyed while the coroutine waits. Members may be used after an await only once self has
    // been checked.
    const SessionRules rules = m_rules;
    const QString journalId = m_sessionId;
    const QList<Answer> answers = sessionAnswers();
    const QStringList keys = subjectKeys();
    const auto [answered, total] = answeredOfTotal();
    // Doubling avoids the rounding of an integer division: 2 of 5 gives 4 < 5, too few, where 5 /
    // 2 = 2 would let it pass. Exactly half, 30 of 60, is enough.
    const bool tooFew = rules.halfRule && 2 * answered < total;
    Navigator* navigator = rootHolder<Navigator>();
    setDialogs(false, false);

    if (fromDialog && tooFew) {
        // Releases the guard in startSubmission(), so the user can answer more and submit again;
        // the clock keeps running.
        m_submitting = false;
        emit submittingChanged();
        rootHolder<SnackBar>()->show(kTooFew, false);
        co_return;
    }
    if (!fromDialog && tooFew) {
        // Time is up with too few answers: home at once, and the session is still scored.
        m_submitted = true;
        m_clock.stop();
        emit submittingChanged();
        navigator->go(QStringLiteral("/"));
        if (co_await submitAnswers(rules, answers, keys))
            SessionJournal().clear(journalId);
        co_return;
    }

    co_await QCoro::sleepFor(std::chrono::milliseconds(200));
    // If the controller went away during the pause, the loading page is not opened but the answers
    // are still submitted.
    if (self)
        navigator->showLoading(QStringLiteral("Submitting answers..."));
    const bool stored = co_await submitAnswers(rules, answers, keys);
    if (stored)
        SessionJournal().clear(journalId);
    // Pops only while the loading page is open; otherwise another page would be taken off.
    if (navigator->isLoadingOpen())
        navigator->pop();
    if (!self)
        co_return;
    // After a failed store both flags are false and the clock has not been stopped, so the session
    // stays open for another attempt.
    m_submitting = false;
    if (stored) {
        m_submitted = true;
        m_clock.stop();
    }
    emit submittingChanged();
    if (stored) {
        rootHolder<SnackBar>()->show(QStringLiteral("Answer submitted successfully"), true);
        navigator->go(QStringLiteral("/"));
    }
}
