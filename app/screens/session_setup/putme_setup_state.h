#pragma once

#include "models/putme/faculty_putme.h"
#include "screens/session_setup/session_setup_state.h"

#include <QQmlParserStatus>

// The post-UTME set-up screen, one step after the other: an institution, then one of its
// faculties, then a subject (one slot) of that faculty's group. Choosing an institution forgets
// the faculty; choosing a faculty loads its group's subjects.
class PutmeSetupState : public SessionSetupState, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(NameListModel* institutionNames READ institutionNames CONSTANT)
    Q_PROPERTY(NameListModel* facultyNames READ facultyNames CONSTANT)
    // The chosen institution's and faculty's names, empty before a choice.
    Q_PROPERTY(QString institution READ institution NOTIFY institutionChanged)
    Q_PROPERTY(QString faculty READ faculty NOTIFY facultyChanged)
    // Their rows among the names offered, -1 for none.
    Q_PROPERTY(int institutionIndex READ institutionIndex NOTIFY institutionChanged)
    Q_PROPERTY(int facultyIndex READ facultyIndex NOTIFY facultyChanged)

public:
    explicit PutmeSetupState(QObject* parent = nullptr);

    NameListModel* institutionNames() { return &m_institutionNames; }
    NameListModel* facultyNames() { return &m_facultyNames; }
    QString institution() const;
    QString faculty() const;
    int institutionIndex() const { return m_institutionNames.indexOf(institution()); }
    int facultyIndex() const { return m_facultyNames.indexOf(faculty()); }

    // Loads the institutions (the screen does so each time it is built).
    Q_INVOKABLE void reload();
    QCoro::Task<> reloadTask();
    Q_INVOKABLE void chooseInstitution(const QString& name);
    QCoro::Task<> chooseInstitutionTask(QString name);
    Q_INVOKABLE void chooseFaculty(const QString& name);
    QCoro::Task<> chooseFacultyTask(QString name);

    void classBegin() override {}
    void componentComplete() override { reload(); }

signals:
    void institutionChanged();
    void facultyChanged();

protected:
    QuestionSetHolder* questions() const override;
    QCoro::Task<int> fetchSet(SubjectProvider::Choice choice) override;
    QString sessionRoute() const override;
    bool refreshesConfig() const override { return true; }

private:
    void showFaculties(QList<FacultyPUTME> faculties);

    NameListModel m_institutionNames;
    NameListModel m_facultyNames;
    QList<FacultyPUTME> m_faculties; // of the latest institution chosen
    int m_facultyLoads = 0;
};
