/*
 * Supplies the SQL that creates the local tables and their indexes, as three lists of single
 * statements; running them is left to the caller. The first list holds the tables the others lean
 * on: foreign keys in the putme and waec tables name users and subjects, which queries() creates.
 * Within a list order matters, as an index can be created only after its table. The table and
 * index names differ across all three lists, so they can share one database file.
 */
#include "helpers/database_schema.h"

// The creation statements of every local table and index, in the order they run on a new file.
namespace DatabaseSchema {

// The base tables and the utme set. No statement says IF NOT EXISTS, so running the list on a file
// that has these tables fails at the first CREATE. Editing a statement likewise changes nothing in
// a file that already has the table; such a file needs its own ALTER TABLE.
const QStringList& queries() {
    // `id` is numbered by SQLite and, with AUTOINCREMENT, not reused after a delete, while `sid`
    // must come with the row. The UNIQUE on `sid` is what RowInserter's ON CONFLICT(sid) needs:
    // without it the INSERT cannot be prepared, so KeepStored does not work for tokens, settings
    // or downloads, which have no `sid`. In users the email is unique too, and that clause does
    // not cover it: a new sid with a stored email is still refused.
    static const QStringList statements = {
        QStringLiteral(R"sql(CREATE TABLE tokens (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    token TEXT NOT NULL,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP
))sql"),
        QStringLiteral(R"sql(CREATE TABLE users (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sid INTEGER NOT NULL UNIQUE,
    username TEXT NOT NULL,
    name TEXT NOT NULL,
    email TEXT NOT NULL UNIQUE,
    status INTEGER NOT NULL,
    subject_id_one INTEGER DEFAULT NULL,
    subject_id_two INTEGER DEFAULT NULL,
    subject_id_three INTEGER DEFAULT NULL,
    can_review INTEGER DEFAULT 0,
    sub_waec_one INTEGER DEFAULT NULL,
    sub_waec_two INTEGER DEFAULT NULL,
    sub_waec_three INTEGER DEFAULT NULL,
    sub_waec_four INTEGER DEFAULT NULL,
    sub_waec_five INTEGER DEFAULT NULL,
    sub_waec_six INTEGER DEFAULT NULL,
    sub_waec_seven INTEGER DEFAULT NULL,
    sub_waec_eight INTEGER DEFAULT NULL,
    fcm_token TEXT,
    password TEXT NOT NULL,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP
))sql"),
        QStringLiteral(R"sql(CREATE TABLE subjects (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sid INTEGER NOT NULL UNIQUE,
    name TEXT NOT NULL,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP
))sql"),
        QStringLiteral(R"sql(CREATE INDEX idx_subject_sid ON subjects(sid))sql"),
        QStringLiteral(R"sql(CREATE TABLE utme_questions (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sid INTEGER NOT NULL UNIQUE,
    subject_id INTEGER NOT NULL,
    year INTEGER NOT NULL,
    topic TEXT NOT NULL,
    article TEXT NOT NULL,
    text TEXT NOT NULL,
    q_table TEXT,
    image TEXT,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
    FOREIGN KEY (subject_id) REFERENCES subjects(id)
))sql"),
        QStringLiteral(R"sql(CREATE INDEX idx_utmeq_sid ON utme_questions(sid))sql"),
        QStringLiteral(R"sql(CREATE TABLE utme_options (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sid INTEGER NOT NULL UNIQUE,
    question_id INTEGER NOT NULL,
    text TEXT NOT NULL,
    is_correct INTEGER NOT NULL,
    description TEXT,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
    FOREIGN KEY (question_id) REFERENCES utme_questions(id)
))sql"),
        QStringLiteral(R"sql(CREATE INDEX idx_utme_op_sid ON utme_options(sid))sql"),
        QStringLiteral(R"sql(CREATE TABLE utme_answers (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sid INTEGER NOT NULL UNIQUE,
    user_id INTEGER NOT NULL,
    subject_id INTEGER NOT NULL,
    score_id BLOB NOT NULL,
    question_id INTEGER NOT NULL,
    option_id INTEGER NOT NULL,
    time INTEGER DEFAULT 0,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
    FOREIGN KEY (user_id) REFERENCES users(id),
    FOREIGN KEY (question_id) REFERENCES utme_questions(id),
    FOREIGN KEY (option_id) REFERENCES utme_options(id)
))sql"),
        QStringLiteral(R"sql(CREATE INDEX idx_utme_an_sid ON utme_answers(sid))sql"),
        QStringLiteral(R"sql(CREATE TABLE utme_scores (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sid INTEGER NOT NULL UNIQUE,
    user_id INTEGER NOT NULL,
    score_id TEXT NOT NULL,
    subject_id INTEGER NOT NULL,
    score INTEGER NOT NULL DEFAULT 0,
    year INTEGER NOT NULL DEFAULT 0,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
    FOREIGN KEY (user_id) REFERENCES users(id),
    FOREIGN KEY (subject_id) REFERENCES subjects(id)
))sql"),
        QStringLiteral(R"sql(CREATE INDEX idx_utme_sc_sid ON utme_scores(sid))sql"),
        QStringLiteral(R"sql(CREATE TABLE settings (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    theme INTEGER NOT NULL DEFAULT 0,
    user_id INTEGER NOT NULL DEFAULT 0,
    type TEXT NOT NULL,
    ai_ban INTEGER NOT NULL DEFAULT 0,
    show_review_date TEXT,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP
))sql"),
        QStringLiteral(R"sql(CREATE TABLE downloads (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    subject_id INTEGER NOT NULL DEFAULT 0,
    exam_type TEXT NOT NULL,
    ban INTEGER NOT NULL DEFAULT 0,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP
))sql"),
    };
    // The list is built on the first call and lives until the program ends, so the reference stays
    // valid. NOT NULL refuses NULL but accepts "": an empty topic handed over through scrambled()
    // is stored, while a null one through text() is refused. For q_table or image, which may be
    // NULL, both work.
    return statements;
}

// The institution tables and the putme set, to be run where queries() has created users and
// subjects. SQLite accepts a foreign key to a table that does not exist yet, so a wrong order
// would not show here but later, when rows are written with foreign keys enforced.
const QStringList& postUTMEQueries() {
    static const QStringList statements = {
        QStringLiteral(R"sql(CREATE TABLE institutions (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sid INTEGER NOT NULL UNIQUE,
    name TEXT NOT NULL,
    short_name TEXT NOT NULL,
    type INTEGER NOT NULL,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP
))sql"),
        QStringLiteral(R"sql(CREATE TABLE faculties (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sid INTEGER NOT NULL UNIQUE,
    name TEXT NOT NULL,
    faculty_group_id INTEGER NOT NULL,
    institution_id INTEGER NOT NULL,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP
))sql"),
        QStringLiteral(R"sql(CREATE TABLE putme_questions (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sid INTEGER NOT NULL UNIQUE,
    faculty_group_id INTEGER NOT NULL,
    institution_id INTEGER NOT NULL,
    subject_id INTEGER NOT NULL,
    year INTEGER NOT NULL,
    topic TEXT NOT NULL,
    article TEXT NOT NULL,
    text TEXT NOT NULL,
    q_table TEXT,
    image TEXT,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
    FOREIGN KEY (subject_id) REFERENCES subjects(id)
))sql"),
        QStringLiteral(R"sql(CREATE INDEX idx_putmeq_sid ON putme_questions(sid))sql"),
        QStringLiteral(R"sql(CREATE TABLE putme_options (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sid INTEGER NOT NULL UNIQUE,
    question_id INTEGER NOT NULL,
    text TEXT NOT NULL,
    is_correct INTEGER NOT NULL,
    description TEXT,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
    FOREIGN KEY (question_id) REFERENCES putme_questions(id)
))sql"),
        QStringLiteral(R"sql(CREATE INDEX idx_putme_op_sid ON putme_options(sid))sql"),
        QStringLiteral(R"sql(CREATE TABLE putme_answers (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sid INTEGER NOT NULL UNIQUE,
    user_id INTEGER NOT NULL,
    subject_id INTEGER NOT NULL,
    score_id BLOB NOT NULL,
    question_id INTEGER NOT NULL,
    option_id INTEGER NOT NULL,
    time INTEGER DEFAULT 0,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
    FOREIGN KEY (user_id) REFERENCES users(id),
    FOREIGN KEY (question_id) REFERENCES putme_questions(id),
    FOREIGN KEY (option_id) REFERENCES putme_options(id)
))sql"),
        QStringLiteral(R"sql(CREATE INDEX idx_putme_an_sid ON putme_answers(sid))sql"),
        QStringLiteral(R"sql(CREATE TABLE putme_scores (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sid INTEGER NOT NULL UNIQUE,
    user_id INTEGER NOT NULL,
    score_id TEXT NOT NULL,
    subject_id INTEGER NOT NULL,
    institution_id INTEGER NOT NULL DEFAULT 0,
    institution_short_name TEXT,
    score INTEGER NOT NULL DEFAULT 0,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
    FOREIGN KEY (user_id) REFERENCES users(id),
    FOREIGN KEY (subject_id) REFERENCES subjects(id)
))sql"),
        QStringLiteral(R"sql(CREATE INDEX idx_putme_sc_sid ON putme_scores(sid))sql"),
    };
    // score_id is BLOB in the answers and TEXT in the scores. A BLOB column keeps the type that
    // was bound, while a TEXT column turns numbers into text: 5 stays the integer 5 in
    // putme_answers and becomes '5' in putme_scores. Bound as a QString it is text in both, and
    // the two compare equal. Unlike the utme and waec scores, putme_scores has no year column, so
    // an INSERT that names one cannot be prepared.
    return statements;
}

// The configs table and the waec set, which also lean on users and subjects from queries().
// waec_theory_questions keeps its answer in the question's own row; the options and answers here
// refer to waec_questions alone, so a theory question's id does not belong in their question_id.
const QStringList& versionEightQueries() {
    // A DEFAULT counts only when the INSERT leaves the column out. A row that hands over
    // created_at as null stores NULL, not the current time, which SQLite would write in UTC as
    // YYYY-MM-DD HH:MM:SS. No trigger refreshes updated_at, so an UPDATE has to set it itself.
    static const QStringList statements = {
        QStringLiteral(R"sql(CREATE TABLE configs (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sid INTEGER NOT NULL UNIQUE,
    config TEXT NOT NULL,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP
))sql"),
        QStringLiteral(R"sql(CREATE TABLE waec_questions (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sid INTEGER NOT NULL UNIQUE,
    subject_id INTEGER NOT NULL,
    year INTEGER NOT NULL,
    topic TEXT NOT NULL,
    article TEXT NOT NULL,
    text TEXT NOT NULL,
    q_table TEXT,
    image TEXT,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
    FOREIGN KEY (subject_id) REFERENCES subjects(id)
))sql"),
        QStringLiteral(R"sql(CREATE INDEX idx_waec_q_sid ON waec_questions(sid))sql"),
        QStringLiteral(R"sql(CREATE TABLE waec_theory_questions (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sid INTEGER NOT NULL UNIQUE,
    subject_id INTEGER NOT NULL,
    year INTEGER NOT NULL,
    topic TEXT NOT NULL,
    article TEXT NOT NULL,
    text TEXT NOT NULL,
    q_table TEXT,
    image TEXT,
    answer TEXT,
    answer_image TEXT,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
    FOREIGN KEY (subject_id) REFERENCES subjects(id)
))sql"),
        QStringLiteral(R"sql(CREATE INDEX idx_waec_t_q_sid ON waec_theory_questions(sid))sql"),
        QStringLiteral(R"sql(CREATE TABLE waec_options (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sid INTEGER NOT NULL UNIQUE,
    question_id INTEGER NOT NULL,
    text TEXT NOT NULL,
    is_correct INTEGER NOT NULL,
    description TEXT,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
    FOREIGN KEY (question_id) REFERENCES waec_questions(id)
))sql"),
        QStringLiteral(R"sql(CREATE INDEX idx_waec_op_sid ON waec_options(sid))sql"),
        QStringLiteral(R"sql(CREATE TABLE waec_answers (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sid INTEGER NOT NULL UNIQUE,
    user_id INTEGER NOT NULL,
    subject_id INTEGER NOT NULL,
    score_id BLOB NOT NULL,
    question_id INTEGER NOT NULL,
    option_id INTEGER NOT NULL,
    time INTEGER DEFAULT 0,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
    FOREIGN KEY (user_id) REFERENCES users(id),
    FOREIGN KEY (question_id) REFERENCES waec_questions(id),
    FOREIGN KEY (option_id) REFERENCES waec_options(id)
))sql"),
        QStringLiteral(R"sql(CREATE INDEX idx_waec_an_sid ON waec_answers(sid))sql"),
        QStringLiteral(R"sql(CREATE TABLE waec_scores (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sid INTEGER NOT NULL UNIQUE,
    user_id INTEGER NOT NULL,
    score_id TEXT NOT NULL,
    subject_id INTEGER NOT NULL,
    year INTEGER DEFAULT 0,
    score INTEGER NOT NULL DEFAULT 0,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
    FOREIGN KEY (user_id) REFERENCES users(id),
    FOREIGN KEY (subject_id) REFERENCES subjects(id)
))sql"),
        QStringLiteral(R"sql(CREATE INDEX idx_waec_sc_sid ON waec_scores(sid))sql"),
    };
    // A year left out becomes 0 in waec_scores as in utme_scores, but an explicit NULL is stored
    // here and refused there, where the column is NOT NULL. Code that reads both has to expect a
    // null year from this table. A new table can go at the end of the list, followed by its index.
    return statements;
}

} // namespace DatabaseSchema
