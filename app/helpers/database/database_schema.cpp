/*
 * Composes the SQL text that DBHelper runs; nothing here touches a database. Small builders turn a
 * track name or column list into CREATE statements, and the public functions gather these into
 * static lists, built on first call and then shared by reference. On a new file createSchema runs
 * queries(), postUTMEQueries(), versionEightQueries(), extraIndexes() and additions() in that
 * order, in one transaction. A file already at kVersion gets only what it lacks from the last two,
 * so a change to the first three never reaches it. The builders read kTimestamps and kSid, so
 * those globals must be constructed before the first call.
 */
#include "helpers/database/database_schema.h"

// The creation statements of every local table and index, in the order they run on a new file.
// The three tracks' question, option, answer and score tables share their shapes; they are built
// from one description each so a column cannot drift between tracks.
namespace DatabaseSchema {

namespace {

// A default applies on insert only: an UPDATE leaves updated_at as it was unless the statement
// sets it.
const QStringList kTimestamps = {QStringLiteral("created_at TEXT DEFAULT CURRENT_TIMESTAMP"),
                                 QStringLiteral("updated_at TEXT DEFAULT CURRENT_TIMESTAMP")};

QString table(const QString& name, const QStringList& columns,
              const QStringList& foreignKeys = {}) {
    // SQLite wants every column before the first table constraint, so the timestamps go between
    // the caller's columns and `foreignKeys`, which may hold other constraints too, such as UNIQUE
    // (...).
    const QStringList lines = QStringList{QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT")} +
                              columns + kTimestamps + foreignKeys;
    return QStringLiteral("CREATE TABLE %1 (\n    %2\n)")
        .arg(name, lines.join(QStringLiteral(",\n    ")));
}

// Without IF NOT EXISTS a second run fails, so these statements belong only in the lists run on an
// empty file.
QString sidIndex(const QString& index, const QString& tableName) {
    return QStringLiteral("CREATE INDEX %1 ON %2(sid)").arg(index, tableName);
}

// The link is to the target's local `id`, not to its `sid`.
QString references(const QString& column, const QString& target) {
    return QStringLiteral("FOREIGN KEY (%1) REFERENCES %2(id)").arg(column, target);
}

// Uniqueness is what makes DBHelper::batchInsert skip a row whose sid is already stored: the
// insert is refused and the loop goes on.
const QString kSid = QStringLiteral("sid INTEGER NOT NULL UNIQUE");

// The two optional lists sit around the shared columns: putme_questions gets its group and
// institution right after sid, waec_theory_questions its answer columns after image. The extra
// indexes rely on subject_id and year being in every question table.
QString questionTable(const QString& name, const QStringList& beforeSubject = {},
                      const QStringList& afterImage = {}) {
    return table(name,
                 QStringList{kSid} + beforeSubject +
                     QStringList{"subject_id INTEGER NOT NULL", "year INTEGER NOT NULL",
                                 "topic TEXT NOT NULL", "article TEXT NOT NULL",
                                 "text TEXT NOT NULL", "q_table TEXT", "image TEXT"} +
                     afterImage,
                 {references("subject_id", "subjects")});
}

// The prefix names both the table and its parent: "utme" gives utme_options, whose question_id
// refers to utme_questions.
QString optionTable(const QString& track) {
    return table(track + "_options",
                 {kSid, "question_id INTEGER NOT NULL", "text TEXT NOT NULL",
                  "is_correct INTEGER NOT NULL", "description TEXT"},
                 {references("question_id", track + "_questions")});
}

QString answerTable(const QString& track) {
    return table(track + "_answers",
                 {kSid, "user_id INTEGER NOT NULL", "subject_id INTEGER NOT NULL",
                  "score_id BLOB NOT NULL", "question_id INTEGER NOT NULL",
                  "option_id INTEGER NOT NULL", "time INTEGER DEFAULT 0"},
                 {references("user_id", "users"), references("question_id", track + "_questions"),
                  references("option_id", track + "_options")});
}

// The score tables differ per track in their middle columns only.
QString scoreTable(const QString& track, const QStringList& middle) {
    return table(track + "_scores",
                 QStringList{kSid, "user_id INTEGER NOT NULL", "score_id TEXT NOT NULL",
                             "subject_id INTEGER NOT NULL"} +
                     middle,
                 {references("user_id", "users"), references("subject_id", "subjects")});
}

QStringList userColumns() {
    // Email is unique as well as sid, so a second user with a stored email is refused even under a
    // new sid.
    QStringList columns = {kSid,
                           "username TEXT NOT NULL",
                           "name TEXT NOT NULL",
                           "email TEXT NOT NULL UNIQUE",
                           "status INTEGER NOT NULL",
                           "subject_id_one INTEGER DEFAULT NULL",
                           "subject_id_two INTEGER DEFAULT NULL",
                           "subject_id_three INTEGER DEFAULT NULL",
                           "can_review INTEGER DEFAULT 0"};
    // Gives sub_waec_one to sub_waec_eight, each NULL until it is set.
    for (const char* slot : {"one", "two", "three", "four", "five", "six", "seven", "eight"})
        columns << QStringLiteral("sub_waec_%1 INTEGER DEFAULT NULL").arg(QLatin1String(slot));
    return columns << "fcm_token TEXT"
                   << "password TEXT NOT NULL";
}

} // namespace

const QStringList& queries() {
    static const QStringList statements = {
        table("tokens", {"name TEXT NOT NULL", "token TEXT NOT NULL"}),
        table("users", userColumns()),
        table("subjects", {kSid, "name TEXT NOT NULL"}),
        sidIndex("idx_subject_sid", "subjects"),
        questionTable("utme_questions"),
        sidIndex("idx_utmeq_sid", "utme_questions"),
        optionTable("utme"),
        sidIndex("idx_utme_op_sid", "utme_options"),
        answerTable("utme"),
        sidIndex("idx_utme_an_sid", "utme_answers"),
        scoreTable("utme", {"score INTEGER NOT NULL DEFAULT 0", "year INTEGER NOT NULL DEFAULT 0"}),
        sidIndex("idx_utme_sc_sid", "utme_scores"),
        table("settings",
              {"theme INTEGER NOT NULL DEFAULT 0", "user_id INTEGER NOT NULL DEFAULT 0",
               "type TEXT NOT NULL", "ai_ban INTEGER NOT NULL DEFAULT 0", "show_review_date TEXT"}),
        table("downloads", {"subject_id INTEGER NOT NULL DEFAULT 0", "exam_type TEXT NOT NULL",
                            "ban INTEGER NOT NULL DEFAULT 0"}),
    };
    return statements;
}

const QStringList& postUTMEQueries() {
    static const QStringList statements = {
        table("institutions",
              {kSid, "name TEXT NOT NULL", "short_name TEXT NOT NULL", "type INTEGER NOT NULL"}),
        table("faculties", {kSid, "name TEXT NOT NULL", "faculty_group_id INTEGER NOT NULL",
                            "institution_id INTEGER NOT NULL"}),
        questionTable("putme_questions",
                      {"faculty_group_id INTEGER NOT NULL", "institution_id INTEGER NOT NULL"}),
        sidIndex("idx_putmeq_sid", "putme_questions"),
        optionTable("putme"),
        sidIndex("idx_putme_op_sid", "putme_options"),
        answerTable("putme"),
        sidIndex("idx_putme_an_sid", "putme_answers"),
        scoreTable("putme", {"institution_id INTEGER NOT NULL DEFAULT 0",
                             "institution_short_name TEXT", "score INTEGER NOT NULL DEFAULT 0"}),
        sidIndex("idx_putme_sc_sid", "putme_scores"),
    };
    return statements;
}

const QStringList& versionEightQueries() {
    // The theory questions carry their answer in their own row and get no option table.
    static const QStringList statements = {
        table("configs", {kSid, "config TEXT NOT NULL"}),
        questionTable("waec_questions"),
        sidIndex("idx_waec_q_sid", "waec_questions"),
        questionTable("waec_theory_questions", {}, {"answer TEXT", "answer_image TEXT"}),
        sidIndex("idx_waec_t_q_sid", "waec_theory_questions"),
        optionTable("waec"),
        sidIndex("idx_waec_op_sid", "waec_options"),
        answerTable("waec"),
        sidIndex("idx_waec_an_sid", "waec_answers"),
        scoreTable("waec", {"year INTEGER DEFAULT 0", "score INTEGER NOT NULL DEFAULT 0"}),
        sidIndex("idx_waec_sc_sid", "waec_scores"),
    };
    return statements;
}

// A session reads a subject's questions of one year, then the options of each question by
// question_id; without these both look-ups scan their whole table.
const QList<ExtraIndex>& extraIndexes() {
    static const QList<ExtraIndex> indexes = [] {
        QList<ExtraIndex> list;
        // The name goes into both the entry and its statement because addWhatIsMissing looks an
        // index up by name alone. Changing the columns under an old name therefore leaves existing
        // files with the old index.
        const auto add = [&list](const QString& name, const QString& table, const char* columns) {
            list.append({name, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3)")
                                   .arg(name, table, QLatin1String(columns))});
        };
        // For "utme" this adds idx_utme_op_question_id on utme_options(question_id) and
        // idx_utme_q_subject_year on utme_questions(subject_id, year).
        for (const char* track : {"utme", "putme", "waec"}) {
            const QString prefix = QStringLiteral("idx_%1").arg(QLatin1String(track));
            add(prefix + QStringLiteral("_op_question_id"),
                QStringLiteral("%1_options").arg(QLatin1String(track)), "question_id");
            // With subject_id first, the index also serves a search by subject alone, but not one
            // by year alone.
            add(prefix + QStringLiteral("_q_subject_year"),
                QStringLiteral("%1_questions").arg(QLatin1String(track)), "subject_id, year");
        }
        // Added by hand because the table name does not fit the "%1_questions" pattern of the
        // loop.
        add(QStringLiteral("idx_waec_t_q_subject_year"), QStringLiteral("waec_theory_questions"),
            "subject_id, year");
        return list;
    }();
    return indexes;
}

// The journal of the session being sat (SessionJournal) and the extra-time setting.
const QList<Addition>& additions() {
    // An empty column means the whole table is looked up by name; otherwise the column is searched
    // for in that table. A new file runs all of these unconditionally after queries(), so
    // extra_time must not also be put in the settings table there: the duplicate column would fail
    // the whole creation. The UNIQUE constraint on the entries allows one row per question of a
    // subject in a session. SQLite adds a NOT NULL column only with a non-null default, and
    // settings rows already stored then read extra_time as 1.
    static const QList<Addition> list = {
        {QStringLiteral("session_journals"),
         {},
         {table("session_journals",
                {"session_id TEXT NOT NULL UNIQUE", "track TEXT NOT NULL", "mode TEXT NOT NULL",
                 "setup TEXT NOT NULL", "questions TEXT NOT NULL",
                 "clock_used_ms INTEGER NOT NULL DEFAULT 0", "started_at TEXT NOT NULL"})}},
        {QStringLiteral("session_journal_entries"),
         {},
         {table("session_journal_entries",
                {"session_id TEXT NOT NULL", "subject_id INTEGER NOT NULL",
                 "question_id INTEGER NOT NULL", "option_id INTEGER NOT NULL DEFAULT 0",
                 "seconds INTEGER"},
                {"UNIQUE (session_id, subject_id, question_id)"})}},
        {QStringLiteral("settings"),
         QStringLiteral("extra_time"),
         {QStringLiteral("ALTER TABLE settings ADD COLUMN extra_time REAL NOT NULL DEFAULT 1")}},
    };
    return list;
}

} // namespace DatabaseSchema
