#pragma once

#include "main/my_app.h"
#include "models/subject.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

// State holder of the subjects: the list a set-up screen chooses from and the choice made in
// each picker slot. Asynchronous operations come twice: for QML through QCoro::QmlTask, and the
// coroutine behind it, named with "Task", that C++ awaits.
class SubjectProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(SubjectProvider)
    Q_PROPERTY(QVariant subjects READ subjectList NOTIFY subjectsChanged)
    // One map per filled slot, in the order the slots were first filled: {slot, year, subject}.
    Q_PROPERTY(QVariantList subjectSelection READ selectionList NOTIFY subjectSelectionChanged)

public:
    // The subject and year chosen in one picker slot.
    struct Choice {
        QString slot;
        int year = 0;
        Subject subject;
    };

    explicit SubjectProvider(QObject* parent);

    const QList<Subject>& subjects() const { return m_subjects; }
    const QList<Choice>& subjectSelection() const { return m_subjectSelection; }

    // Start-up sync: with fewer than 15 stored subjects, stores the service's list (stored
    // ones are kept). Failures are swallowed.
    QCoro::Task<> getAll();
    // The subjects of a track ("utme", "waec"): online the service's, offline those with
    // questions in the local bank, each with its local years. Also kept in `subjects`;
    // nullopt after a failure.
    QCoro::Task<std::optional<QList<Subject>>> getByQuestionTypeTask(QString type);
    Q_INVOKABLE QCoro::QmlTask getByQuestionType(const QString& type);
    // The post-UTME subjects of a faculty group; offline those with local post-UTME questions.
    QCoro::Task<std::optional<QList<Subject>>> getByFacultyGroupIdTask(qint64 groupId);
    Q_INVOKABLE QCoro::QmlTask getByFacultyGroupId(qint64 groupId);
    // Stores a subject unless its sid is already stored.
    Q_INVOKABLE void insert(const Subject& subject);

    // The slot's entry becomes [0, the subject of that name] (the last one when several share
    // it).
    void setSubjectId(const QList<Subject>& subjects, const QString& name, int slot);
    Q_INVOKABLE void setSubjectId(const QVariantList& subjects, const QString& name, int slot);
    // Changes the year of a filled slot; deliberately tells no listener.
    Q_INVOKABLE void setYear(int year, int slot);
    Q_INVOKABLE void clearSubjectSelection();

signals:
    void subjectsChanged();
    void subjectSelectionChanged();

private:
    QCoro::Task<std::optional<QList<Subject>>>
    loadSubjects(QString trackName, std::optional<qint64> groupId, QString logName);
    void setSubjects(const QList<Subject>& subjects);
    QVariant subjectList() const;
    QVariantList selectionList() const;

    QList<Subject> m_subjects;
    QList<Choice> m_subjectSelection;
};
