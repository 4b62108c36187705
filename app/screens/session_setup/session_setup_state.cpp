/*
 * Keeps the slot pickers of a set-up screen in step with the shared subject selection and turns
 * that selection into a running session. The selection itself lives in SubjectProvider; this
 * object holds the shown slots, the loaded subjects and the fetching flag, and showSlots rebuilds
 * the slot model from them after each change. Subclasses start loadSubjects and supply the holder,
 * the fetch and the route that startTask uses. Both coroutines keep a QPointer to the object and
 * test it after an await before they touch a member again.
 */
#include "screens/session_setup/session_setup_state.h"

#include "helpers/logging.h"
#include "main/detached_task.h"
#include "main/my_app.h"
#include "providers/config_provider.h"
#include "providers/question_set_holder.h"
#include "routes/navigator.h"
#include "screens/global_components/snack_bar.h"

#include <QPointer>

// The two models are members and also have this object as parent. The slot model needs the parent
// because it hands it to the pickers as their set-up state. As members they are destroyed before
// the QObject base deletes its children, so they are not deleted twice.
SessionSetupState::SessionSetupState(SessionSetupRules::Kind kind, QList<int> shown,
                                     QObject* parent)
    : QObject(parent), m_kind(kind), m_shown(std::move(shown)), m_subjectNames(this),
      m_slotModel(this) {
    connect(rootHolder<SubjectProvider>(), &SubjectProvider::subjectSelectionChanged, this,
            &SessionSetupState::showSlots);
    showSlots();
}

QCoro::Task<>
SessionSetupState::loadSubjects(std::function<QCoro::Task<std::optional<QList<Subject>>>()> load) {
    QPointer<SessionSetupState> self(this);
    // Each load takes a new number. If load 1 is still waiting when load 2 starts, m_subjectLoads
    // is 2, so load 1 finds its ticket outdated and leaves the members to load 2.
    const int ticket = ++m_subjectLoads;
    forgetSubjects();
    std::optional<QList<Subject>> subjects = co_await load();
    if (!self || ticket != m_subjectLoads)
        co_return;
    // A failed load leaves this without a value and the names empty, which differs from a loaded
    // but empty list: only the latter makes noSubjects true.
    m_subjects = std::move(subjects);
    QStringList names;
    if (m_subjects) {
        for (const Subject& subject : *m_subjects)
            names << subject.name();
    }
    // The names go in before showSlots, which looks up each chosen subject's row among them.
    m_subjectNames.setNames(names);
    showSlots();
    emit subjectsChanged();
}

void SessionSetupState::forgetSubjects() {
    if (!m_subjects)
        return;
    m_subjects.reset();
    m_subjectNames.setNames({});
    showSlots();
    emit subjectsChanged();
}

void SessionSetupState::setShown(QList<int> shown) {
    m_shown = std::move(shown);
    showSlots();
}

void SessionSetupState::showSlots() {
    m_slotModel.show(m_shown, rootHolder<SubjectProvider>()->subjectSelection(),
                     m_subjectNames.names());
}

void SessionSetupState::chooseSubject(int slot, const QString& name) {
    if (!m_subjects)
        return;
    auto* subjects = rootHolder<SubjectProvider>();
    subjects->setSubjectId(*m_subjects, name, slot);
    // A fresh choice always starts on the subject's first listed year.
    for (const SubjectProvider::Choice& choice : subjects->subjectSelection()) {
        // Choices store their slot as text, so slot 2 matches "2". A subject with listed years
        // 2001 and 2003 starts on 2001; one without years keeps the year it has.
        if (choice.slot == QString::number(slot) && !choice.subject.years().isEmpty())
            subjects->setYear(choice.subject.years().constFirst(), slot);
    }
    // setYear tells nobody; the pickers read the year from here.
    showSlots();
}

void SessionSetupState::chooseYear(int slot, const QString& year) {
    bool isNumber = false;
    const int value = year.toInt(&isNumber);
    // Text that is not a whole number, such as an empty one, leaves the chosen year as it was.
    if (!isNumber)
        return;
    rootHolder<SubjectProvider>()->setYear(value, slot);
    showSlots();
}

void SessionSetupState::setFetching(bool fetching) {
    if (fetching == m_fetching)
        return;
    m_fetching = fetching;
    emit fetchingChanged();
}

void SessionSetupState::start() {
    startDetached(startTask(), QStringLiteral("SessionSetupState - start"));
}

QCoro::Task<> SessionSetupState::startTask() {
    if (m_fetching)
        co_return;
    // A copy: the pickers may change the selection while the sets load.
    const QList<SubjectProvider::Choice> selection =
        rootHolder<SubjectProvider>()->subjectSelection();
    const QString refusal = SessionSetupRules::startRefusal(m_kind, selection);
    if (!refusal.isEmpty()) {
        rootHolder<SnackBar>()->show(refusal, false);
        co_return;
    }
    QPointer<SessionSetupState> self(this);
    // Set before the first co_await, so a second press finds m_fetching true and returns.
    setFetching(true);
    // The holder is emptied before the first fetch; cleared later, it would lose sets already
    // loaded.
    questions()->clearFetchedQuestionsSelection();
    if (refreshesConfig()) {
        try {
            co_await rootHolder<ConfigProvider>()->getAll();
        } catch (const std::exception& error) {
            // A stale configuration does not keep the student from practising.
            Log::debug(QString::fromUtf8(error.what()), QStringLiteral("ConfigProvider - getAll"));
        }
        if (!self)
            co_return;
    }
    int count = 0;
    for (const SubjectProvider::Choice& choice : selection) {
        // The sets load one at a time, and each result replaces the one before, so the route
        // receives the number returned by the last fetch.
        count = co_await fetchSet(choice);
        if (!self)
            co_return;
    }
    rootHolder<Navigator>()->push(sessionRoute(),
                                  QVariantMap{{QStringLiteral("questions_count"), count}});
    setFetching(false);
}
