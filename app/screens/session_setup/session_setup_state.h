#pragma once

#include "providers/subject_provider.h"
#include "screens/session_setup/name_list_model.h"
#include "screens/session_setup/session_setup_rules.h"
#include "screens/session_setup/subject_slot_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QuestionSetHolder;

// What every set-up screen shares: the subjects to choose from, one picker per shown slot, and
// "Start Exam", which checks the choice, loads every chosen subject's questions into the
// track's holder one after the other and opens the session. Created by its screen and gone
// with it; a load that ends after the screen closed changes nothing.
class SessionSetupState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A set-up screen creates a PracticeSetupState or a PutmeSetupState")
    // False while the subjects load, and after a failure to load them.
    Q_PROPERTY(bool subjectsLoaded READ subjectsLoaded NOTIFY subjectsChanged)
    // Loaded, but no subject has questions to sit.
    Q_PROPERTY(bool noSubjects READ noSubjects NOTIFY subjectsChanged)
    Q_PROPERTY(QString noSubjectsNotice READ noSubjectsNotice CONSTANT)
    Q_PROPERTY(NameListModel* subjectNames READ subjectNames CONSTANT)
    Q_PROPERTY(SubjectSlotModel* slotModel READ slotModel CONSTANT)
    Q_PROPERTY(bool fetching READ fetching NOTIFY fetchingChanged)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY fetchingChanged)

public:
    bool subjectsLoaded() const { return m_subjects.has_value(); }
    bool noSubjects() const { return m_subjects && m_subjects->isEmpty(); }
    static QString noSubjectsNotice() { return SessionSetupRules::noSubjectsNotice(); }
    NameListModel* subjectNames() { return &m_subjectNames; }
    SubjectSlotModel* slotModel() { return &m_slotModel; }
    bool fetching() const { return m_fetching; }
    QString startLabel() const { return SessionSetupRules::startLabel(m_fetching); }
    const QList<int>& shownSlots() const { return m_shown; }

    // A subject chosen by name in a slot starts on its first listed year.
    Q_INVOKABLE void chooseSubject(int slot, const QString& name);
    Q_INVOKABLE void chooseYear(int slot, const QString& year);
    // "Start Exam": a refused choice shows its notice; a press while questions are being
    // fetched does nothing.
    Q_INVOKABLE void start();
    QCoro::Task<> startTask();

signals:
    void subjectsChanged();
    void fetchingChanged();

protected:
    SessionSetupState(SessionSetupRules::Kind kind, QList<int> shown, QObject* parent);

    // Loads the subjects through `load`; while it runs the list is missing. Only the latest of
    // overlapping loads is kept.
    QCoro::Task<> loadSubjects(std::function<QCoro::Task<std::optional<QList<Subject>>>()> load);
    void forgetSubjects();
    void setShown(QList<int> shown);
    void setKind(SessionSetupRules::Kind kind) { m_kind = kind; }

    // The holder the session reads, the fetch of one chosen subject's set into it, the route of
    // the session, and whether the server configuration is refreshed before fetching.
    virtual QuestionSetHolder* questions() const = 0;
    virtual QCoro::Task<int> fetchSet(SubjectProvider::Choice choice) = 0;
    virtual QString sessionRoute() const = 0;
    virtual bool refreshesConfig() const = 0;

private:
    void showSlots();
    void setFetching(bool fetching);

    SessionSetupRules::Kind m_kind;
    QList<int> m_shown;
    std::optional<QList<Subject>> m_subjects;
    int m_subjectLoads = 0;
    bool m_fetching = false;
    NameListModel m_subjectNames;
    SubjectSlotModel m_slotModel;
};
