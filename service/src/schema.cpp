/*
 * Brings a database up to the newest table layout. Each entry of `kMigrations` is one block of
 * SQL, and SQLite's `user_version` records how many have been applied, which makes it also the
 * index of the next one to run. `migrateSchema` reads that number, runs the remaining entries in
 * order, stores the new count and, when the number was 0, has the caller's function fill the fresh
 * tables. All of this happens in a single store transaction. An entry's position is therefore part
 * of the stored format: inserting, removing or reordering entries would make existing databases
 * skip or repeat steps.
 */
#include "schema.h"

#include "store.h"

#include <string>
#include <vector>

namespace {
// One entry per schema version, applied in order and never edited once released; a new
// endpoint area appends its tables as the next entry.
const std::vector<std::string> kMigrations = {
    R"sql(
CREATE TABLE users (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    username TEXT NOT NULL UNIQUE COLLATE NOCASE,
    name TEXT NOT NULL,
    email TEXT NOT NULL UNIQUE COLLATE NOCASE,
    password_hash TEXT NOT NULL,
    status INTEGER NOT NULL DEFAULT 0,
    subject_id_one INTEGER, subject_id_two INTEGER, subject_id_three INTEGER,
    can_review INTEGER NOT NULL DEFAULT 0,
    sub_waec_one INTEGER, sub_waec_two INTEGER, sub_waec_three INTEGER, sub_waec_four INTEGER,
    sub_waec_five INTEGER, sub_waec_six INTEGER, sub_waec_seven INTEGER, sub_waec_eight INTEGER,
    fcm_token TEXT,
    platform TEXT,
    version TEXT,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE TABLE tokens (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    token_hash TEXT NOT NULL UNIQUE,
    created_at TEXT NOT NULL
);
CREATE INDEX tokens_user ON tokens(user_id);
CREATE TABLE reset_codes (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    code_hash TEXT NOT NULL,
    expires_at INTEGER NOT NULL,
    created_at TEXT NOT NULL
);
CREATE INDEX reset_codes_hash ON reset_codes(code_hash);
CREATE TABLE versions (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    platform TEXT,
    version TEXT,
    url TEXT,
    path TEXT,
    query TEXT NOT NULL DEFAULT '{}',
    count INTEGER,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE TABLE configs (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    config TEXT NOT NULL,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE TABLE infos (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    title TEXT NOT NULL,
    content TEXT NOT NULL,
    route TEXT NOT NULL DEFAULT '',
    host TEXT NOT NULL DEFAULT '',
    path TEXT,
    query TEXT NOT NULL DEFAULT '',
    user_ids TEXT NOT NULL DEFAULT '',
    display INTEGER NOT NULL DEFAULT 1,
    type INTEGER NOT NULL DEFAULT 1,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE TABLE error_reports (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER REFERENCES users(id) ON DELETE SET NULL,
    exception TEXT,
    stack TEXT,
    context TEXT,
    device_os TEXT,
    device_details TEXT,
    created_at TEXT NOT NULL
);
)sql",
    // Question banks of the three tracks, the post-UTME institutions and their faculties.
    R"sql(
CREATE TABLE subjects (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE TABLE institutions (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    short_name TEXT NOT NULL,
    type INTEGER NOT NULL,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE TABLE faculty_groups (
    id INTEGER PRIMARY KEY,
    institution_id INTEGER NOT NULL REFERENCES institutions(id),
    name TEXT NOT NULL
);
CREATE TABLE faculties (
    id INTEGER PRIMARY KEY,
    institution_id INTEGER NOT NULL REFERENCES institutions(id),
    faculty_group_id INTEGER NOT NULL REFERENCES faculty_groups(id),
    name TEXT NOT NULL,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE INDEX faculties_institution ON faculties(institution_id);
CREATE TABLE questions (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    track TEXT NOT NULL CHECK (track IN ('utme', 'waec', 'putme')),
    theory INTEGER NOT NULL DEFAULT 0,
    subject_id INTEGER NOT NULL REFERENCES subjects(id),
    year INTEGER NOT NULL,
    faculty_group_id INTEGER REFERENCES faculty_groups(id),
    institution_id INTEGER REFERENCES institutions(id),
    topic TEXT NOT NULL,
    article TEXT NOT NULL DEFAULT '',
    text TEXT NOT NULL,
    q_table TEXT,
    image TEXT,
    answer TEXT,
    answer_image TEXT,
    generated INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE INDEX questions_paper ON questions(track, theory, subject_id, year);
CREATE INDEX questions_group_paper ON questions(faculty_group_id, subject_id, year);
CREATE TABLE options (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    question_id INTEGER NOT NULL REFERENCES questions(id) ON DELETE CASCADE,
    text TEXT,
    is_correct INTEGER NOT NULL,
    description TEXT,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE INDEX options_question ON options(question_id);
)sql",
    // Submitted sessions: the answers and the score of each subject, under one score id.
    R"sql(
CREATE TABLE scores (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    track TEXT NOT NULL CHECK (track IN ('utme', 'waec', 'putme')),
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    score_id TEXT NOT NULL,
    subject_id INTEGER NOT NULL REFERENCES subjects(id),
    score INTEGER NOT NULL,
    year INTEGER,
    institution_id INTEGER REFERENCES institutions(id),
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE INDEX scores_session ON scores(score_id);
CREATE INDEX scores_user ON scores(user_id, track);
CREATE TABLE answers (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    track TEXT NOT NULL CHECK (track IN ('utme', 'waec', 'putme')),
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    score_id TEXT NOT NULL,
    subject_id INTEGER NOT NULL REFERENCES subjects(id),
    question_id INTEGER NOT NULL REFERENCES questions(id),
    option_id INTEGER REFERENCES options(id),
    time INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE INDEX answers_session ON answers(user_id, score_id, subject_id);
)sql",
    // Challenge points: one row per player, track and month of West Africa Time; `reached`
    // orders equal totals by who reached them first.
    R"sql(
CREATE TABLE challenge_points (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    track TEXT NOT NULL CHECK (track IN ('utme', 'waec')),
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    month TEXT NOT NULL,
    points INTEGER NOT NULL DEFAULT 0,
    reached INTEGER NOT NULL,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    UNIQUE (track, month, user_id)
);
CREATE INDEX challenge_points_rank ON challenge_points(track, month, points DESC, reached);
)sql",
    // Reading (study notes, novels and their chapter summaries) and the forum.
    R"sql(
CREATE TABLE study_notes (
    id INTEGER PRIMARY KEY,
    subject_id INTEGER NOT NULL REFERENCES subjects(id),
    chapter INTEGER NOT NULL,
    topic TEXT NOT NULL,
    note TEXT NOT NULL,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE INDEX study_notes_subject ON study_notes(subject_id);
CREATE TABLE literatures (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    author TEXT NOT NULL,
    year TEXT NOT NULL,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE TABLE literature_summaries (
    id INTEGER PRIMARY KEY,
    literature_id INTEGER NOT NULL REFERENCES literatures(id) ON DELETE CASCADE,
    chapter INTEGER NOT NULL,
    summary TEXT NOT NULL,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE INDEX literature_summaries_novel ON literature_summaries(literature_id);
CREATE TABLE articles (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    title TEXT NOT NULL,
    content TEXT NOT NULL,
    image TEXT NOT NULL DEFAULT '',
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE TABLE comments (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    article_id INTEGER NOT NULL REFERENCES articles(id) ON DELETE CASCADE,
    user_id INTEGER REFERENCES users(id) ON DELETE SET NULL,
    content TEXT NOT NULL,
    image TEXT NOT NULL DEFAULT '',
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE INDEX comments_article ON comments(article_id);
CREATE TABLE reports (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER REFERENCES users(id) ON DELETE SET NULL,
    report TEXT NOT NULL,
    created_at TEXT NOT NULL
);
CREATE TABLE blocks (
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    blocked_user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    created_at TEXT NOT NULL,
    PRIMARY KEY (user_id, blocked_user_id)
);
)sql",
};

// Tells how many entries this database has received. `user_version` is an integer that SQLite
// keeps in the database file for the application's own use; it is 0 in a new file, so 0 means that
// no table of ours exists yet. The statement lives only in this function, so it is gone before the
// caller starts to create tables on the same connection.
int schemaVersion(Connection& db) {
    auto statement = db.prepare("PRAGMA user_version");
    statement.step();
    // SQLite stores the value as a signed 32-bit number, so the cast to int loses nothing.
    return static_cast<int>(statement.integer(0));
}
} // namespace

// Must run before anything else uses the tables. It can be called at each start: with all five
// entries applied, the loop has nothing to do, the same version is written again and
// `fillNewDatabase` is not called. That function receives the connection of the running
// transaction and should do its work through it, so that the first data belongs to the same unit
// as the tables it goes into.
void migrateSchema(Store& store, const std::function<void(Connection&)>& fillNewDatabase) {
    // One transaction spans the tables, the version and the first data. SQLite includes both table
    // creation and `user_version` in a transaction, so the recorded number and the tables can
    // change together. If the number were stored separately, an interruption in between could
    // leave tables that the next start would try to create again, and CREATE TABLE fails on a name
    // that exists.
    store.transaction([&](Connection& db) {
        const int current = schemaVersion(db);
        // The count of applied entries is the zero-based index of the next one. A database at
        // version 3 has entries 0 to 2, so entries 3 and 4 run, adding the challenge points and
        // then the reading and forum tables, and the version becomes 5. A new one runs all of them
        // from 0. Order matters because later entries refer to earlier tables, as `scores` does to
        // `users` and `subjects`. Each entry holds several statements and is passed to `execute`
        // as one text.
        for (std::size_t version = static_cast<std::size_t>(current); version < kMigrations.size();
             ++version)
            db.execute(kMigrations[version]);
        // PRAGMA takes no bound parameters; the value is our own constant.
        db.execute("PRAGMA user_version = " + std::to_string(kMigrations.size()));
        // Only a database that began empty is filled, and only now that all its tables exist. One
        // upgraded from an earlier version does not get this data: coming from version 4, its
        // `study_notes` and `literatures` tables start out empty. Rows that existing databases
        // need as well must therefore be inserted by a migration entry or by some other route.
        if (current == 0)
            fillNewDatabase(db);
    });
}
