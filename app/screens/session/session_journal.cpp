/*
 * Stores one running session in two local tables: a session_journals row holding the questions,
 * setup and clock, and a session_journal_entries row per question touched. begin() makes the row
 * and the id under which the record and post calls then write. After a restart, pending() reads
 * both tables back, restore() merges the entries into the questions, and a process-wide slot
 * carries the id from handOver() to takeResumed(). Calls that use DBHelper flush the JournalWriter
 * first, so they act after the writes already posted. Exceptions are caught here, logged and
 * turned into an empty or false result.
 */
#include "screens/session/session_journal.h"

#include "helpers/clock.h"
#include "helpers/database/database_helper.h"
#include "helpers/logging.h"
#include "helpers/secrets/stored_text.h"
#include "helpers/utils_helper.h"
#include "screens/session/journal_writer.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The quoted Z is plain text to Qt, so parsing does not set UTC by itself; begin() converts before
// formatting and pending() marks the result. The fixed width makes text order equal to time order,
// which pending()'s ORDER BY relies on.
const QString kStartedAtFormat = QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'");

void logFailure(const std::exception& error, const char* operation) {
    Log::debug(QString::fromUtf8(error.what()),
               QStringLiteral("SessionJournal - ") + QLatin1String(operation));
}

// The sets as the service form of their questions (options included), scrambled as a whole like
// the bank's texts.
QString storedSets(const QList<FetchedSet>& sets) {
    QJsonArray list;
    for (const FetchedSet& set : sets) {
        QJsonArray questions;
        for (const Question& question : set.questions)
            questions.append(question.toJson());
        list.append(QJsonObject{{QStringLiteral("subject_id"), set.subjectId},
                                {QStringLiteral("year"), set.year},
                                {QStringLiteral("questions"), questions}});
    }
    return StoredText::scramble(
        QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
}

// Inverse of storedSets(). Text that is not a JSON array throws, which pending() turns into no
// session, while a missing key merely gives an empty or zero value.
QList<FetchedSet> setsFromStored(const QString& stored) {
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(StoredText::unscramble(stored).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        throw std::runtime_error("the journal's questions cannot be read");
    QList<FetchedSet> sets;
    for (const QJsonValue& value : document.array()) {
        const QJsonObject set = value.toObject();
        // toString() gives an empty string for a JSON number, so subject_id has to be stored as
        // text, as storedSets() does.
        FetchedSet fetched{set.value(QStringLiteral("subject_id")).toString(),
                           set.value(QStringLiteral("year")).toInt(),
                           {}};
        for (const QJsonValue& question : set.value(QStringLiteral("questions")).toArray())
            fetched.questions.append(Question::fromJson(question.toObject()));
        sets.append(fetched);
    }
    return sets;
}

// One row per question touched. The WHERE EXISTS keeps a write for a cleared (or unknown) session
// from leaving an orphan row, and tells the caller it went nowhere.
QString entrySql(const char* column) {
    // arg() fills every %1 with the same column. On a conflict only that column is updated, so a
    // question's choice and its seconds share one row without overwriting each other: writing 40
    // seconds leaves option_id as it was. The column name becomes part of the SQL text, so pass a
    // literal, not outside data.
    return QStringLiteral("INSERT INTO session_journal_entries (session_id, subject_id, "
                          "question_id, %1) SELECT ?, ?, ?, ? WHERE EXISTS (SELECT 1 FROM "
                          "session_journals WHERE session_id = ?) ON CONFLICT (session_id, "
                          "subject_id, question_id) DO UPDATE SET %1 = excluded.%1, updated_at = "
                          "CURRENT_TIMESTAMP")
        .arg(QLatin1String(column));
}

int writeEntry(SqliteConnection& db, const QString& sql, const QString& id, int subjectId,
               int questionId, const QVariant& value) {
    // The id is bound twice, first as the new row's session_id and last for the EXISTS test.
    return db.write(sql, {id, subjectId, questionId, value, id});
}

// Built once on first use. The initialisation of a local static is thread-safe, which matters
// because both the synchronous calls and the writer's jobs come here.
const QString& choiceSql() {
    static const QString sql = entrySql("option_id");
    return sql;
}

const QString& timeSql() {
    static const QString sql = entrySql("seconds");
    return sql;
}

// usedMs replaces the stored value and is not added to it. Being an UPDATE, it creates no row for
// a session that has been cleared.
int writeClock(SqliteConnection& db, const QString& id, qint64 usedMs) {
    return db.write(QStringLiteral("UPDATE session_journals SET clock_used_ms = ?, updated_at = "
                                   "CURRENT_TIMESTAMP WHERE session_id = ?"),
                    {usedMs, id});
}

// A write on the journal's thread; its failure is logged like the synchronous one's.
void post(const char* operation, std::function<void(SqliteConnection&)> write) {
    // The job runs later and keeps operation as a bare pointer, so callers must pass a string
    // literal. Failures are caught inside the job, and the caller gets no result.
    JournalWriter::post([operation, write = std::move(write)](SqliteConnection& db) {
        try {
            write(db);
        } catch (const std::exception& error) {
            logFailure(error, operation);
        }
    });
}

struct ResumedSlot {
    QString track;
    SessionJournal::Resumed resumed;
};

// Holds at most one resumed session for the whole process; it lives in memory only and is gone
// after a restart.
std::optional<ResumedSlot>& resumedSlot() {
    static std::optional<ResumedSlot> slot;
    return slot;
}

} // namespace

QString SessionJournal::begin(const Track& track, const QString& mode, const QJsonObject& setup,
                              const QList<FetchedSet>& sets) {
    JournalWriter::flush();
    try {
        // The id and the scrambled questions are prepared before the transaction, so a failure
        // here leaves the earlier session's rows untouched.
        const QString id = UtilsHelper::getID();
        const QString questions = storedSets(sets);
        SqliteConnection& db = DBHelper::database();
        // One session is sat at a time: starting one abandons whatever an earlier run left.
        db.transaction([&] {
            db.write(QStringLiteral("DELETE FROM session_journal_entries"));
            db.write(QStringLiteral("DELETE FROM session_journals"));
            db.write(QStringLiteral("INSERT INTO session_journals (session_id, track, mode, setup, "
                                    "questions, started_at) VALUES (?, ?, ?, ?, ?, ?)"),
                     {id, track.name, mode,
                      QString::fromUtf8(QJsonDocument(setup).toJson(QJsonDocument::Compact)),
                      questions, Clock::now().toUTC().toString(kStartedAtFormat)});
        });
        return id;
    } catch (const std::exception& error) {
        logFailure(error, "begin");
        return {};
    }
}

// False means either a failed write or an id without a journal row, since the insert then matches
// nothing.
bool SessionJournal::recordChoice(const QString& id, int subjectId, int questionId, int optionId) {
    JournalWriter::flush();
    try {
        return writeEntry(DBHelper::database(), choiceSql(), id, subjectId, questionId, optionId) >
               0;
    } catch (const std::exception& error) {
        logFailure(error, "recordChoice");
        return false;
    }
}

bool SessionJournal::recordTime(const QString& id, int subjectId, int questionId, int seconds) {
    JournalWriter::flush();
    try {
        return writeEntry(DBHelper::database(), timeSql(), id, subjectId, questionId, seconds) > 0;
    } catch (const std::exception& error) {
        logFailure(error, "recordTime");
        return false;
    }
}

bool SessionJournal::recordClock(const QString& id, qint64 usedMs) {
    JournalWriter::flush();
    try {
        return writeClock(DBHelper::database(), id, usedMs) > 0;
    } catch (const std::exception& error) {
        logFailure(error, "recordClock");
        return false;
    }
}

void SessionJournal::postChoice(const QString& id, int subjectId, int questionId, int optionId) {
    // Captured by value, because the job can run after the caller's arguments are gone.
    post("recordChoice", [=](SqliteConnection& db) {
        writeEntry(db, choiceSql(), id, subjectId, questionId, optionId);
    });
}

void SessionJournal::postTime(const QString& id, int subjectId, int questionId, int seconds) {
    post("recordTime", [=](SqliteConnection& db) {
        writeEntry(db, timeSql(), id, subjectId, questionId, seconds);
    });
}

void SessionJournal::postClock(const QString& id, qint64 usedMs) {
    post("recordClock", [=](SqliteConnection& db) { writeClock(db, id, usedMs); });
}

std::optional<SessionJournal::Pending> SessionJournal::pending() {
    JournalWriter::flush();
    try {
        std::optional<Pending> found;
        DBHelper::readTogether([&] {
            // started_at has whole seconds only, so id decides between sessions begun in the same
            // second.
            const Rows rows = DBHelper::rawQuery(
                QStringLiteral("SELECT * FROM session_journals ORDER BY started_at DESC, id DESC "
                               "LIMIT 1"));
            if (rows.isEmpty())
                return;
            const Row& row = rows.first();
            Pending session;
            session.sessionId = row.value(QStringLiteral("session_id")).toString();
            // An unknown track name throws, and the caller then gets nullopt just as if no session
            // were stored.
            session.track = Track::byName(row.value(QStringLiteral("track")).toString());
            if (!session.track)
                throw std::runtime_error("the journal names no known track");
            session.mode = row.value(QStringLiteral("mode")).toString();
            session.setup =
                QJsonDocument::fromJson(row.value(QStringLiteral("setup")).toString().toUtf8())
                    .object();
            session.sets = setsFromStored(row.value(QStringLiteral("questions")).toString());
            session.clockUsedMs = row.value(QStringLiteral("clock_used_ms")).toLongLong();
            session.startedAt = QDateTime::fromString(
                row.value(QStringLiteral("started_at")).toString(), kStartedAtFormat);
            // Only labels the parsed time as UTC and shifts nothing: 10:00:00 stays 10:00:00.
            session.startedAt.setTimeSpec(Qt::UTC);
            DBHelper::forEachRow(
                QStringLiteral("SELECT subject_id, question_id, option_id, seconds FROM "
                               "session_journal_entries WHERE session_id = ? ORDER BY id"),
                {session.sessionId}, [&session](const StatementRow& entry) {
                    // NULL seconds means no time was counted, which differs from a counted 0, so
                    // the flag is kept beside the number. A NULL option_id reads as 0, none
                    // chosen.
                    const QVariant seconds = entry.value("seconds");
                    session.entries.append(
                        {entry.value("subject_id").toInt(), entry.value("question_id").toInt(),
                         entry.value("option_id").toInt(), seconds.toInt(), !seconds.isNull()});
                });
            // Filled only after both reads succeed, so a half-read session is not returned.
            found = std::move(session);
        });
        return found;
    } catch (const std::exception& error) {
        logFailure(error, "pending");
        return std::nullopt;
    }
}

// True means the deletes ran without an exception, even if no row had this id.
bool SessionJournal::clear(const QString& id) {
    JournalWriter::flush();
    try {
        SqliteConnection& db = DBHelper::database();
        db.transaction([&] {
            db.write(QStringLiteral("DELETE FROM session_journal_entries WHERE session_id = ?"),
                     {id});
            db.write(QStringLiteral("DELETE FROM session_journals WHERE session_id = ?"), {id});
        });
        return true;
    } catch (const std::exception& error) {
        logFailure(error, "clear");
        return false;
    }
}

bool SessionJournal::restore(const Pending& session, QuestionSetHolder& holder) {
    // Tracks are compared by address, so a copy with the same name would be refused.
    if (session.track != &holder.track())
        return false;
    QHash<QPair<int, int>, Entry> byQuestion;
    for (const Entry& entry : session.entries)
        byQuestion.insert({entry.subjectId, entry.questionId}, entry);
    // Works on a copy, leaving the pending session as it was; the holder changes only once all
    // entries are applied.
    QList<FetchedSet> sets = session.sets;
    for (FetchedSet& set : sets) {
        const int subjectId = set.subjectId.toInt();
        for (Question& question : set.questions) {
            const auto found = byQuestion.constFind({subjectId, int(question.id())});
            if (found == byQuestion.cend())
                continue;
            // A question with a choice but no counted time keeps the time from its stored form
            // instead of being set to 0.
            if (found->timed)
                question.setTime(found->seconds);
            // If no option has the recorded id, the question's selection is left as stored.
            for (const Option& option : question.options()) {
                if (found->optionId != 0 && option.id() == found->optionId)
                    question.setSelectedOption(option);
            }
        }
    }
    holder.replaceFetchedQuestions(sets);
    return true;
}

// Overwrites a session handed over earlier and not yet taken.
void SessionJournal::handOver(const Resumed& resumed, const Track& track) {
    resumedSlot() = ResumedSlot{track.name, resumed};
}

std::optional<SessionJournal::Resumed> SessionJournal::takeResumed(const Track& track) {
    std::optional<ResumedSlot>& slot = resumedSlot();
    // A session of another track stays in the slot for a later call.
    if (!slot || slot->track != track.name)
        return std::nullopt;
    // Copied out before reset() destroys the slot's content; the reset makes a second call return
    // nullopt.
    const Resumed resumed = slot->resumed;
    slot.reset();
    return resumed;
}
