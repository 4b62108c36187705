/*
 * Writes a finished session, or a review list fetched from the service, into a track's question,
 * option, answer and score tables. Both entry points do their work inside
 * SidWrites::inTransaction, so the rows read back midway are the ones just written. Incoming rows
 * get fresh local numbers counted on from the table's last sid. When the service sent no scores,
 * the device counts them from the stored answers, which is why questions, options and answers have
 * to be written before that step.
 */
#include "models/session_store.h"

#include "helpers/database/database_helper.h"
#include "helpers/utils_helper.h"
#include "models/sid_writes.h"

#include <QDateTime>
#include <QSet>
#include <stdexcept>

namespace {

// The questions of `ids` that have at least one stored option.
QSet<qint64> questionsWithOptions(const Track& track, const QList<qint64>& ids) {
    constexpr qsizetype kChunk = 500; // well under SQLite's limit of bound values
    QSet<qint64> found;
    // Each pass binds one value per id: 1200 ids make queries of 500, 500 and 200 marks. An empty
    // list runs no query at all, so "IN ()" is never built.
    for (qsizetype start = 0; start < ids.size(); start += kChunk) {
        const QList<qint64> chunk = ids.mid(start, kChunk);
        QStringList marks;
        QVariantList args;
        for (const qint64 id : chunk) {
            marks << QStringLiteral("?");
            args << id;
        }
        DBHelper::forEachRow(QStringLiteral("SELECT DISTINCT question_id FROM %1 "
                                            "WHERE question_id IN (%2)")
                                 .arg(track.optionsTable, marks.join(QStringLiteral(", "))),
                             args, [&found](const StatementRow& row) {
                                 found.insert(row.value("question_id").toLongLong());
                             });
    }
    return found;
}

// Each distinct question once (last copy wins), post-UTME with its subject first.
void storeQuestions(const Track& track, const QList<Question>& questions, bool refreshOptions) {
    Rows questionRows;
    Rows subjectRows;
    QList<qint64> ids;
    QSet<qint64> seen;
    for (const Question& question : questions) {
        if (seen.contains(question.id()))
            continue;
        seen.insert(question.id());
        ids << question.id();
        questionRows << question.localToJson(track.questionShape);
        // For the other shapes subjectRows stays empty and the insert below writes nothing. A
        // subject that is stored already keeps its stored name.
        if (track.questionShape == Track::Shape::Grouped)
            subjectRows << Row{{QStringLiteral("sid"), question.subject().id()},
                               {QStringLiteral("name"), question.subject().name()}};
    }
    SidWrites::insertNew(QStringLiteral("subjects"), subjectRows);
    SidWrites::upsert(track.questionsTable, questionRows);

    // Read before any option is written, because afterwards every question with options would
    // count as stored. A question with even one stored option is skipped as a whole. With
    // refreshOptions the set is empty, so the options of all questions go on to the write.
    const QSet<qint64> stored = refreshOptions ? QSet<qint64>() : questionsWithOptions(track, ids);
    Rows optionRows;
    for (const Question& question : questions) {
        if (stored.contains(question.id()))
            continue;
        for (const Option& option : question.options())
            optionRows << option.localToJson();
    }
    // Stored options are overwritten only when the caller asks for a refresh and the track allows
    // it. Otherwise options with a known sid stay as they are and only new ones are added.
    if (refreshOptions && track.updatesStoredOptions)
        SidWrites::upsert(track.optionsTable, optionRows);
    else
        SidWrites::insertNew(track.optionsTable, optionRows);
}

bool hasStoredAnswers(const Track& track, const QString& scoreId, qint64 subjectId) {
    return !DBHelper::rawQuery(QStringLiteral("SELECT 1 FROM %1 WHERE score_id = ? AND "
                                              "subject_id = ? LIMIT 1")
                                   .arg(track.answersTable),
                               {scoreId, subjectId})
                .isEmpty();
}

// toLongLong alone would turn bad text into 0, a plausible looking id. Throwing instead ends the
// transaction that store runs this in, so "12" gives 12 while "abc" undoes the whole session.
qint64 subjectIdOf(const QString& key) {
    bool ok = false;
    const qint64 id = key.toLongLong(&ok);
    if (!ok)
        throw std::invalid_argument("Subject key is not a number: " + key.toStdString());
    return id;
}

} // namespace

namespace SessionStore {

QString timeStampNow() {
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

QString store(const Track& track, const QList<Answer>& answers, const QStringList& subjectKeys,
              const SessionOwner& owner, const QList<Score>& serviceScores) {
    const bool grouped = track.questionShape == Track::Shape::Grouped;
    QString scoreId;
    SidWrites::inTransaction([&] {
        if (!serviceScores.isEmpty()) {
            QList<qint64> ids;
            for (const Score& score : serviceScores)
                ids << score.id();
            // The result is matched to the scores by position, so ids has to be built in the order
            // of serviceScores.
            const QList<qint64> numbers = Answer::renumber(ids, Score::getLastSid(track));
            QList<Score> stored = serviceScores;
            for (qsizetype i = 0; i < stored.size(); ++i) {
                stored[i].setId(numbers[i]);
                stored[i].setUserId(owner.userId);
                if (grouped)
                    stored[i].setInstitution(owner.institutionId, owner.institutionShortName);
            }
            Score::storeAll(track, stored);
        }
        scoreId = serviceScores.isEmpty() ? UtilsHelper::getID() : serviceScores.first().scoreId();

        const QString now = timeStampNow();
        // Raised before each use: with a last sid of 40, three answers become 41, 42 and 43.
        qint64 number = Answer::getLastSid(track);
        QList<Question> questions;
        QList<Answer> stored;
        questions.reserve(answers.size());
        stored.reserve(answers.size());
        for (const Answer& answer : answers) {
            questions << answer.question();
            Answer row = answer;
            row.setId(++number);
            row.setUserId(owner.userId);
            row.setScoreId(scoreId);
            // The subject is taken from the question, so the answer row is filed under the subject
            // its question belongs to.
            row.setSubject(answer.question().subject());
            row.setTimeStamps(now, now);
            stored << row;
        }
        // The options have to be in place before countScore runs further down; false leaves
        // already stored ones untouched.
        storeQuestions(track, questions, false);
        Answer::storeAll(track, stored);

        // Leaves only the lambda: the transaction still completes and scoreId is returned below.
        // The service's scores were stored at the top, so device scores would be duplicates.
        if (!serviceScores.isEmpty())
            return;
        // Every subject of a device-scored session carries the year of its first answer.
        const int year = grouped ? 0 : Answer::firstQuestionYear(track, scoreId);
        qint64 scoreNumber = Score::getLastSid(track);
        QList<Score> scores;
        // One row is written per key, so a subject without any answer still gets its score row.
        for (const QString& key : subjectKeys) {
            const qint64 subjectId = subjectIdOf(key);
            Score score;
            score.setId(++scoreNumber);
            score.setUserId(owner.userId);
            score.setScoreId(scoreId);
            // The name can stay empty because the history queries take it from the subjects table
            // by id.
            score.setSubject(Subject(subjectId, QString()));
            score.setScore(Answer::countScore(track, scoreId, subjectId));
            if (grouped)
                score.setInstitution(owner.institutionId, owner.institutionShortName);
            else
                score.setYear(year);
            score.setTimeStamps(now, now);
            scores << score;
        }
        Score::storeAll(track, scores);
    });
    return scoreId;
}

bool storeFetchedReview(const Track& track, const QList<Answer>& answers, const QString& scoreId,
                        qint64 subjectId) {
    bool written = false;
    SidWrites::inTransaction([&] {
        // Checked inside the transaction, so the test and the writes form one unit. Only the
        // lambda returns here, with written still false.
        if (hasStoredAnswers(track, scoreId, subjectId))
            return;
        QList<qint64> ids;
        for (const Answer& answer : answers)
            ids << answer.id();
        const QList<qint64> numbers = Answer::renumber(ids, Answer::getLastSid(track));
        QList<Answer> renumbered = answers;
        QList<Question> questions;
        for (qsizetype i = 0; i < renumbered.size(); ++i) {
            // Only the number changes. The rows keep the score and subject identifiers they
            // arrived with; the scoreId and subjectId parameters serve the check above alone.
            renumbered[i].setId(numbers[i]);
            questions << renumbered[i].question();
        }
        Answer::storeAll(track, renumbered);
        storeQuestions(track, questions, true);
        written = true;
    });
    return written;
}

} // namespace SessionStore
