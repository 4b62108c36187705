/*
 * Loads the subjects of a track, labels its slots from the signed-in user and submits the choices.
 * The choices are not kept here: choose writes them through UserProvider, whose changed signal is
 * passed on as slotsChanged and refills the slot model. setTrack must come first, as choose and
 * submit do nothing without a known track. A submission is judged before sending and again
 * afterwards, both times from the user that UserProvider holds.
 */
#include "screens/challenge/challenge_picker_state.h"

#include "main/detached_task.h"
#include "main/my_app.h"
#include "models/challenge_track.h"
#include "providers/qml_results.h"
#include "providers/subject_provider.h"
#include "providers/user_provider.h"
#include "routes/navigator.h"
#include "screens/challenge/challenge_subject_rules.h"
#include "screens/global_components/snack_bar.h"

#include <QPointer>
#include <chrono>
#include <qcoro/qcorotimer.h>

namespace {
// Indexed by slot number in slotLabels without a bounds check, so this needs a word for each slot
// of the largest track.
const char* const kOrdinals[] = {"one", "two", "three", "four", "five", "six", "seven", "eight"};
}

QVariant ChallengeSlotModel::data(const QModelIndex& index, int role) const {
    const QString* label = rowAt(m_labels, index);
    if (!label)
        return {};
    switch (role) {
    case SlotRole:
        // Rows count from 0 and slots from 1, the numbering choose expects.
        return index.row() + 1;
    case LabelRole:
        return *label;
    case PickerRole:
        return QVariant::fromValue(parent());
    default:
        return {};
    }
}

ChallengePickerState::ChallengePickerState(QObject* parent)
    : QObject(parent), m_names(this), m_slots(this) {
    // The model stays empty until the subjects have arrived, although slotLabels itself already
    // returns placeholders by then.
    connect(this, &ChallengePickerState::slotsChanged, this,
            [this] { m_slots.setLabels(m_subjects ? slotLabels() : QStringList()); });
    if (MyApp::exists())
        connect(rootHolder<UserProvider>(), &UserProvider::changed, this,
                &ChallengePickerState::slotsChanged);
}

const ChallengeTrack* ChallengePickerState::game() const {
    return ChallengeTrack::byName(m_track);
}

void ChallengePickerState::setTrack(const QString& track) {
    if (track == m_track)
        return;
    m_track = track;
    emit trackChanged();
    emit slotsChanged();
    // An unknown track name still announces its change but loads nothing.
    if (game() && MyApp::exists())
        startDetached(loadSubjects(), QStringLiteral("ChallengePickerState - loadSubjects"));
}

QCoro::Task<> ChallengePickerState::loadSubjects() {
    // The screen can close or the track can change during the wait. The guarded pointer and the
    // copied track name let a late answer be dropped; `self` is tested first because m_track may
    // only be read while the object lives.
    QPointer<ChallengePickerState> self(this);
    const QString track = m_track;
    const std::optional<QList<Subject>> subjects =
        co_await rootHolder<SubjectProvider>()->getByQuestionTypeTask(track);
    if (!self || track != m_track)
        co_return;
    // A load that gave no list is stored as an empty one, so subjectsLoaded turns true either way.
    m_subjects = subjects.value_or(QList<Subject>());
    QStringList names;
    for (const Subject& subject : *m_subjects)
        names << subject.name();
    m_names.setNames(names);
    emit subjectsChanged();
    emit slotsChanged();
}

QStringList ChallengePickerState::slotLabels() const {
    QStringList labels;
    const ChallengeTrack* track = game();
    if (!track)
        return labels;
    const std::optional<User> user =
        MyApp::exists() ? rootHolder<UserProvider>()->user() : std::nullopt;
    // Without a user, each slot gets an invalid value and so ends up with its placeholder.
    const QList<QVariant> values =
        user ? ChallengeSubjectRules::slotsOf(*track, *user) : QList<QVariant>(track->slotCount);
    for (int slot = 0; slot < track->slotCount; ++slot) {
        QString name;
        // A null value would convert to 0 and could match a subject with that id, so it is sorted
        // out first. An id that matches no subject also leaves the placeholder: index 1 then reads
        // "Select subject two".
        if (m_subjects && values.value(slot).isValid() && !values.value(slot).isNull()) {
            for (const Subject& subject : *m_subjects)
                if (subject.id() == values.value(slot).toLongLong())
                    name = subject.name();
        }
        labels << (name.isEmpty()
                       ? QStringLiteral("Select subject ") + QString::fromLatin1(kOrdinals[slot])
                       : name);
    }
    return labels;
}

void ChallengePickerState::choose(int slot, const QString& name) {
    if (!m_subjects || !game())
        return;
    // Tells the verdict that something was picked on this visit. It is reset only after a
    // successful update, so a failed one can be submitted again.
    m_chosen = true;
    const QVariantList subjects = toQml(*m_subjects).toList();
    UserProvider* users = rootHolder<UserProvider>();
    // Tracks are compared by address, which works only as long as byName hands out the same object
    // as waec().
    if (game() == &ChallengeTrack::waec())
        users->setUserWaecSubjects(subjects, name, slot);
    else
        users->setUserSubjects(subjects, name, slot);
}

void ChallengePickerState::setSubmitting(bool submitting) {
    if (submitting == m_submitting)
        return;
    m_submitting = submitting;
    emit submittingChanged();
}

void ChallengePickerState::submit() {
    if (m_submitting)
        return;
    startDetached(submitTask(), QStringLiteral("ChallengePickerState - submit"));
}

QCoro::Task<> ChallengePickerState::submitTask() {
    using namespace std::chrono_literals;
    const ChallengeTrack* track = game();
    // Repeated from submit because callers can start this task directly. The flag is set before
    // the first wait, so a second press finds it.
    if (!track || m_submitting)
        co_return;
    setSubmitting(true);
    UserProvider* users = rootHolder<UserProvider>();
    SnackBar* notices = rootHolder<SnackBar>();
    const PickerVerdict verdict = ChallengeSubjectRules::verdict(*track, users->user(), m_chosen);
    if (!verdict.send) {
        notices->show(verdict.notice, verdict.success);
        setSubmitting(false);
        co_return;
    }
    QPointer<ChallengePickerState> self(this);
    Navigator* navigator = rootHolder<Navigator>();
    navigator->showLoading(QStringLiteral("Please wait..."));
    co_await QCoro::sleepFor(200ms);
    // Read after the pause, so the request carries the user as it stands at sending.
    const User pending = users->user().value_or(User());
    if (track == &ChallengeTrack::waec())
        co_await users->updateWaecSubjectsTask(pending);
    else
        co_await users->updateTask(pending);
    // Comes before the `self` test so that the loading notice is closed even when the picker is
    // gone. The check keeps the pop from removing a page instead.
    if (navigator->isLoadingOpen())
        navigator->pop();
    if (!self)
        co_return;
    const PickerVerdict after = ChallengeSubjectRules::afterUpdate(*track, users->user());
    if (after.success) {
        m_chosen = false;
        // The earlier pop closed the loading notice; this one leaves the picker. After a failure
        // the picker stays open with its choices.
        navigator->pop();
    }
    notices->show(after.notice, after.success);
    setSubmitting(false);
}
