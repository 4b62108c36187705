/*
 * Adapts the shared set-up flow to UTME practice, WAEC practice and the computer-based test. WAEC
 * applies only while the track is "waec" and the test is off; reload(), questions(), fetchSet()
 * and sessionRoute() must agree on that pair, or questions would be fetched into one holder and
 * the session opened on another. The setters load nothing themselves: the subjects are read when
 * the component is complete or reload() is called.
 */
#include "screens/session_setup/practice_setup_state.h"

#include "main/detached_task.h"
#include "main/my_app.h"
#include "providers/question_provider.h"
#include "providers/waec/question_waec_provider.h"

namespace {

// Slots are numbered from 1, so a maximum of four gives 1, 2, 3, 4.
QList<int> allSlots() {
    QList<int> all;
    for (int slot = 1; slot <= SessionSetupRules::kMaxSlots; ++slot)
        all << slot;
    return all;
}

} // namespace

PracticeSetupState::PracticeSetupState(QObject* parent)
    : SessionSetupState(SessionSetupRules::Kind::Practice, {1}, parent) {}

void PracticeSetupState::setTrack(const QString& track) {
    if (track == m_track)
        return;
    m_track = track;
    emit trackChanged();
}

void PracticeSetupState::setComputerBasedTest(bool test) {
    if (test == m_computerBasedTest)
        return;
    m_computerBasedTest = test;
    // Kind and slots change before the signal, so whoever reacts to it finds them matching.
    // Switching the test off goes back to slot 1 alone, whatever was shown before.
    setKind(test ? SessionSetupRules::Kind::ComputerBasedTest : SessionSetupRules::Kind::Practice);
    setShown(test ? allSlots() : QList<int>{1});
    emit computerBasedTestChanged();
}

void PracticeSetupState::addSlot() {
    if (!m_computerBasedTest)
        setShown(SessionSetupRules::addSlot(shownSlots()));
}

void PracticeSetupState::removeSlot() {
    if (!m_computerBasedTest)
        setShown(SessionSetupRules::removeSlot(shownSlots()));
}

void PracticeSetupState::reload() {
    // The test is always UTME.
    const QString type = isWaec() && !m_computerBasedTest ? m_track : QStringLiteral("utme");
    // The lambda holds its own copy of the type, so it does not depend on this function's local or
    // on a later change of track.
    startDetached(
        loadSubjects([type] { return rootHolder<SubjectProvider>()->getByQuestionTypeTask(type); }),
        QStringLiteral("PracticeSetupState - reload"));
}

QuestionSetHolder* PracticeSetupState::questions() const {
    if (isWaec() && !m_computerBasedTest)
        return rootHolder<QuestionWAECProvider>();
    return rootHolder<QuestionProvider>();
}

QCoro::Task<int> PracticeSetupState::fetchSet(SubjectProvider::Choice choice) {
    if (isWaec() && !m_computerBasedTest) {
        auto* waec = rootHolder<QuestionWAECProvider>();
        // The mode set on the holder decides between theory and objective questions, so it has to
        // be set before the fetch.
        return waec->getQuestionsBySubjectAndYearTask(choice.subject.id(), choice.year,
                                                      waec->questionMode());
    }
    return rootHolder<QuestionProvider>()->getQuestionsBySubjectAndYearTask(choice.subject.id(),
                                                                            choice.year);
}

QString PracticeSetupState::sessionRoute() const {
    return isWaec() && !m_computerBasedTest ? QStringLiteral("/waec/question")
                                            : QStringLiteral("/question");
}

// False only for WAEC practice.
bool PracticeSetupState::refreshesConfig() const {
    return !isWaec() || m_computerBasedTest;
}
