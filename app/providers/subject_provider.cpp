/*
 * Loads subject lists and records which subject and year each picker slot holds. Both public
 * loaders go through `loadSubjects`, which picks the service or the local question bank by
 * connection, then publishes the result through `setSubjects`. The selection is separate state: a
 * slot must be filled by `setSubjectId` before `setYear` has an effect, and a new subject list
 * leaves the selection as it is. The start-up sync writes only to storage and touches neither
 * member.
 */
#include "providers/subject_provider.h"

#include "helpers/database/database_helper.h"
#include "helpers/logging.h"
#include "models/question.h"
#include "models/user.h"
#include "providers/qml_results.h"
#include "providers/signed_in.h"
#include "services/api/subject_api.h"
#include "services/network/connection_helper.h"

#include <QPointer>

namespace {

// Below this many stored subjects the start-up sync asks the service for the full list.
constexpr qsizetype kKnownSubjects = 15;

} // namespace

SubjectProvider::SubjectProvider(QObject* parent) : QObject(parent) {}

QCoro::Task<> SubjectProvider::getAll() {
    try {
        // With 14 stored subjects the service is asked; with 15 the token is not even read.
        if (Subject::getAll().size() < kKnownSubjects) {
            const QString token = co_await User::getAuthToken();
            Subject::insertAll(co_await SubjectApi::getAll(requireToken(token)));
        }
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("SubjectProvider - getAll"));
    }
}

QCoro::Task<std::optional<QList<Subject>>> SubjectProvider::getByQuestionTypeTask(QString type) {
    // Without a group id the online branch asks by track name.
    return loadSubjects(type, std::nullopt, QStringLiteral("SubjectProvider - getByQuestionType"));
}

QCoro::QmlTask SubjectProvider::getByQuestionType(const QString& type) {
    return forQml(getByQuestionTypeTask(type));
}

QCoro::Task<std::optional<QList<Subject>>>
SubjectProvider::getByFacultyGroupIdTask(qint64 groupId) {
    // Online the group id decides the request and the track name is unused; offline it is the
    // reverse, and "putme" selects the local questions.
    return loadSubjects(QStringLiteral("putme"), groupId,
                        QStringLiteral("SubjectProvider - getByFacultyGroupId"));
}

QCoro::QmlTask SubjectProvider::getByFacultyGroupId(qint64 groupId) {
    return forQml(getByFacultyGroupIdTask(groupId));
}

QCoro::Task<std::optional<QList<Subject>>>
SubjectProvider::loadSubjects(QString trackName, std::optional<qint64> groupId, QString logName) {
    QPointer<SubjectProvider> self(this);
    try {
        const bool online = co_await ConnectionHelper::hasConnection();
        // After each wait the provider may be gone, so `self` is tested before the next use of a
        // member.
        if (!self)
            co_return std::nullopt;
        // Emptied before the fetch, so the previous track's subjects are not shown during the
        // wait. After a failure the list therefore stays empty instead of returning to its old
        // content.
        setSubjects({});
        // No co_await inside ?: here: GCC 12 then destroys the chosen QString twice.
        QString token;
        if (online)
            token = co_await User::getAuthToken();
        if (!self)
            co_return std::nullopt;
        QList<Subject> subjects;
        if (!online) {
            // The track is looked up only offline; online the name goes to the service unchecked.
            // An unknown name throws into the catch below and gives nullopt.
            const Track* track = Track::byName(trackName);
            if (!track)
                throw std::invalid_argument("unknown track " + trackName.toStdString());
            // Post-UTME offline: every subject with local questions, whatever its group.
            DBHelper::readTogether([&] {
                subjects = Question::getSubjectFromQuestions(*track);
                for (Subject& subject : subjects)
                    subject.setYears(Question::getYearBySubjectId(*track, subject.id()));
            });
        } else if (groupId) {
            subjects = co_await SubjectApi::getByFacultyGroupId(*groupId, requireToken(token));
        } else {
            subjects = co_await SubjectApi::getByQuestionType(trackName, requireToken(token));
        }
        if (!self)
            co_return std::nullopt;
        // The same list is published to listeners and returned to the awaiting caller. An empty
        // list is still a success, distinct from the nullopt of a failure.
        setSubjects(subjects);
        co_return subjects;
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), logName);
        co_return std::nullopt;
    }
}

void SubjectProvider::insert(const Subject& subject) {
    Subject::insert(subject);
}

void SubjectProvider::setSubjectId(const QList<Subject>& subjects, const QString& name, int slot) {
    // Slots are compared as text: slot 2 has the key "2", here and in `setYear`.
    const QString key = QString::number(slot);
    for (const Subject& subject : subjects) {
        if (subject.name() != name)
            continue;
        // Searched anew for each match, because an earlier match may just have appended the entry.
        // With two subjects of the same name, the first appends and the second overwrites it, so a
        // slot never gets two entries. Either way the year restarts at 0.
        auto existing = std::find_if(m_subjectSelection.begin(), m_subjectSelection.end(),
                                     [&key](const Choice& choice) { return choice.slot == key; });
        if (existing != m_subjectSelection.end())
            *existing = {key, 0, subject};
        else
            m_subjectSelection.append({key, 0, subject});
    }
    // Emitted even when no subject has that name and the selection is unchanged.
    emit subjectSelectionChanged();
}

void SubjectProvider::setSubjectId(const QVariantList& subjects, const QString& name, int slot) {
    setSubjectId(fromQml<Subject>(subjects), name, slot);
}

void SubjectProvider::setYear(int year, int slot) {
    const QString key = QString::number(slot);
    // A slot without an entry is left alone; no entry is created to hold the year. QML bindings on
    // `subjectSelection` pick up the new year at the next `subjectSelectionChanged`.
    for (Choice& choice : m_subjectSelection) {
        if (choice.slot == key)
            choice.year = year;
    }
}

void SubjectProvider::clearSubjectSelection() {
    m_subjectSelection.clear();
    emit subjectSelectionChanged();
}

void SubjectProvider::setSubjects(const QList<Subject>& subjects) {
    // An equal list emits nothing, so clearing an already empty list before a load causes no extra
    // refresh.
    if (subjects == m_subjects)
        return;
    m_subjects = subjects;
    emit subjectsChanged();
}

QVariant SubjectProvider::subjectList() const {
    return toQml(m_subjects);
}

QVariantList SubjectProvider::selectionList() const {
    // Built from copies on each read, so changes QML makes to the maps do not reach
    // `m_subjectSelection`.
    QVariantList list;
    for (const Choice& choice : m_subjectSelection)
        list << QVariantMap{{QStringLiteral("slot"), choice.slot},
                            {QStringLiteral("year"), choice.year},
                            {QStringLiteral("subject"), QVariant::fromValue(choice.subject)}};
    return list;
}
