/*
 * Leads from an institution to its faculties and on to the subjects of the chosen faculty's group.
 * Both choices are held by the shared providers; this class keeps the names on offer, the faculty
 * records behind them and a counter of faculty loads. The invokable methods start coroutines that
 * run detached, so the screen may be gone when an answer arrives.
 */
#include "screens/session_setup/putme_setup_state.h"

#include "main/detached_task.h"
#include "main/my_app.h"
#include "providers/putme/faculty_putme_provider.h"
#include "providers/putme/institution_putme_provider.h"
#include "providers/putme/question_putme_provider.h"

#include <QPointer>

PutmeSetupState::PutmeSetupState(QObject* parent)
    : SessionSetupState(SessionSetupRules::Kind::Practice, {1}, parent), m_institutionNames(this),
      m_facultyNames(this) {
    // Passes the providers' signals on as this object's own, so the bound name and row also follow
    // a selection made elsewhere.
    connect(rootHolder<InstitutionPUTMEProvider>(),
            &InstitutionPUTMEProvider::selectedInstitutionChanged, this,
            &PutmeSetupState::institutionChanged);
    connect(rootHolder<FacultyPUTMEProvider>(), &FacultyPUTMEProvider::selectedFacultyChanged, this,
            &PutmeSetupState::facultyChanged);
}

QString PutmeSetupState::institution() const {
    const auto& chosen = rootHolder<InstitutionPUTMEProvider>()->selectedInstitution();
    return chosen ? chosen->name() : QString();
}

QString PutmeSetupState::faculty() const {
    const auto& chosen = rootHolder<FacultyPUTMEProvider>()->selectedFaculty();
    return chosen ? chosen->name() : QString();
}

// Replaces records and names together, since chooseFaculty() looks a displayed name up in the
// records. The signal is needed even if the selection is unchanged: the faculty's row depends on
// the list and may have moved.
void PutmeSetupState::showFaculties(QList<FacultyPUTME> faculties) {
    m_faculties = std::move(faculties);
    QStringList names;
    for (const FacultyPUTME& faculty : m_faculties)
        names << faculty.name();
    m_facultyNames.setNames(names);
    emit facultyChanged();
}

void PutmeSetupState::reload() {
    startDetached(reloadTask(), QStringLiteral("PutmeSetupState - reload"));
}

QCoro::Task<> PutmeSetupState::reloadTask() {
    QPointer<PutmeSetupState> self(this);
    const QList<InstitutionPUTME> institutions =
        co_await rootHolder<InstitutionPUTMEProvider>()->getAllTask();
    // The screen can be destroyed during the load, so no member may be touched before this check.
    if (!self)
        co_return;
    QStringList names;
    for (const InstitutionPUTME& institution : institutions)
        names << institution.name();
    m_institutionNames.setNames(names);
    // The selection may be an old one, but its row could not be found until the names were in
    // place.
    emit institutionChanged();
    // Back on a screen whose faculty was chosen earlier: its subjects again.
    showFaculties(rootHolder<FacultyPUTMEProvider>()->faculties());
    if (const auto& faculty = rootHolder<FacultyPUTMEProvider>()->selectedFaculty()) {
        // Copied out because the reference leads into the provider, where the selection can change
        // while the subjects load.
        const qint64 group = faculty->facultyGroupId();
        co_await loadSubjects(
            [group] { return rootHolder<SubjectProvider>()->getByFacultyGroupIdTask(group); });
    }
}

void PutmeSetupState::chooseInstitution(const QString& name) {
    startDetached(chooseInstitutionTask(name),
                  QStringLiteral("PutmeSetupState - chooseInstitution"));
}

// Takes the name by value, as the caller's string may be gone once the coroutine is suspended.
QCoro::Task<> PutmeSetupState::chooseInstitutionTask(QString name) {
    auto* institutions = rootHolder<InstitutionPUTMEProvider>();
    auto* faculties = rootHolder<FacultyPUTMEProvider>();
    // Everything that hung on the former institution is dropped before the new one is set, so its
    // faculties and subjects are not on offer while the new list loads. If the name selects
    // nothing, the screen stays empty.
    institutions->unSetSelectedInstitution();
    faculties->clearFaculty();
    forgetSubjects();
    showFaculties({});
    institutions->setInstitution(institutions->institutions(), name);
    const auto& chosen = institutions->selectedInstitution();
    if (!chosen)
        co_return;
    QPointer<PutmeSetupState> self(this);
    // Choosing A takes ticket 1 and then B ticket 2; if A's faculties arrive last, 1 no longer
    // equals 2 and they are dropped. The counter is a member, so self is tested first.
    const int ticket = ++m_facultyLoads;
    // The list of the latest choice is shown, whichever answer comes last.
    QList<FacultyPUTME> loaded = co_await faculties->getByInstitutionIdTask(chosen->id());
    if (self && ticket == m_facultyLoads)
        showFaculties(std::move(loaded));
}

void PutmeSetupState::chooseFaculty(const QString& name) {
    startDetached(chooseFacultyTask(name), QStringLiteral("PutmeSetupState - chooseFaculty"));
}

QCoro::Task<> PutmeSetupState::chooseFacultyTask(QString name) {
    auto* faculties = rootHolder<FacultyPUTMEProvider>();
    // Looks the name up in the records last shown, so they must be those of the institution now
    // selected. With no faculty selected afterwards, no subjects are loaded.
    faculties->setFaculty(m_faculties, name);
    const auto& chosen = faculties->selectedFaculty();
    if (!chosen)
        co_return;
    const qint64 group = chosen->facultyGroupId();
    co_await loadSubjects(
        [group] { return rootHolder<SubjectProvider>()->getByFacultyGroupIdTask(group); });
}

QuestionSetHolder* PutmeSetupState::questions() const {
    return rootHolder<QuestionPUTMEProvider>();
}

QCoro::Task<int> PutmeSetupState::fetchSet(SubjectProvider::Choice choice) {
    const auto& faculty = rootHolder<FacultyPUTMEProvider>()->selectedFaculty();
    // Questions are fetched for the same group whose subjects were listed; without a faculty the
    // group is 0.
    const qint64 group = faculty ? faculty->facultyGroupId() : 0;
    return rootHolder<QuestionPUTMEProvider>()->getQuestionsBySubjectAndYearAndFacultyGroupIdTask(
        group, choice.subject.id(), choice.year);
}

QString PutmeSetupState::sessionRoute() const {
    return QStringLiteral("/putme-question");
}
