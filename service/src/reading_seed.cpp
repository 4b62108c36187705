/*
 * Reloads the study notes and novels from two JSON files in the seed's reading folder. seedReading
 * empties the three tables and refills them within one store transaction, using a single timestamp
 * for all rows. readArray checks the outer shape of a file, while text and number check fields as
 * the rows are being inserted, so a bad entry is noticed only when its turn comes. Their
 * exceptions name the file at fault.
 */
#include "reading_seed.h"

#include "clock.h"
#include "store.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {
using nlohmann::json;

// A missing file counts as an empty array, so its tables end up empty without an error. A file
// that exists must hold an array.
json readArray(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file))
        return json::array();
    std::ifstream in(file);
    // The false argument turns off parse exceptions; bad JSON yields a discarded value, which the
    // next test reports together with the file name.
    json content = json::parse(in, nullptr, false);
    if (content.is_discarded() || !content.is_array())
        throw std::runtime_error("seed file " + file.string() + " is not a JSON array");
    return content;
}

// An empty string is refused just like a missing key or a value of another type.
std::string text(const json& entry, const char* key, const std::filesystem::path& file) {
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_string() || found->get<std::string>().empty())
        throw std::runtime_error("seed file " + file.string() + ": an entry has no text '" + key +
                                 "'");
    return found->get<std::string>();
}

// Only JSON integers pass: 3 is accepted, while 3.0 and "3" are refused.
std::int64_t number(const json& entry, const char* key, const std::filesystem::path& file) {
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_number_integer())
        throw std::runtime_error("seed file " + file.string() + ": an entry has no number '" + key +
                                 "'");
    return found->get<std::int64_t>();
}

void insertNotes(Connection& db, const std::filesystem::path& file, const std::string& now) {
    for (const json& note : readArray(file)) {
        // The strings returned by text are temporaries that live until the end of this statement,
        // so run() has to stay in the same chain as the binds that view them.
        db.prepare("INSERT INTO study_notes (id, subject_id, chapter, topic, note, created_at, "
                   "updated_at) VALUES (?, ?, ?, ?, ?, ?, ?)")
            .bind(1, number(note, "id", file))
            .bind(2, number(note, "subject_id", file))
            .bind(3, number(note, "chapter", file))
            .bind(4, std::string_view(text(note, "topic", file)))
            .bind(5, std::string_view(text(note, "note", file)))
            .bind(6, std::string_view(now))
            .bind(7, std::string_view(now))
            .run();
    }
}

void insertNovels(Connection& db, const std::filesystem::path& file, const std::string& now) {
    for (const json& novel : readArray(file)) {
        // Kept for the chapters below, whose literature_id must match the novel's id from the
        // seed.
        const std::int64_t id = number(novel, "id", file);
        db.prepare("INSERT INTO literatures (id, name, author, year, created_at, updated_at) "
                   "VALUES (?, ?, ?, ?, ?, ?)")
            .bind(1, id)
            .bind(2, std::string_view(text(novel, "name", file)))
            .bind(3, std::string_view(text(novel, "author", file)))
            .bind(4, std::string_view(text(novel, "year", file)))
            .bind(5, std::string_view(now))
            .bind(6, std::string_view(now))
            .run();
        // A novel without "summaries" is stored with no chapters.
        for (const json& chapter : novel.value("summaries", json::array())) {
            db.prepare("INSERT INTO literature_summaries (id, literature_id, chapter, summary, "
                       "created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?)")
                .bind(1, number(chapter, "id", file))
                .bind(2, id)
                .bind(3, number(chapter, "chapter", file))
                .bind(4, std::string_view(text(chapter, "summary", file)))
                .bind(5, std::string_view(now))
                .bind(6, std::string_view(now))
                .run();
        }
    }
}
} // namespace

void seedReading(Store& store, const std::filesystem::path& seedDir) {
    const std::filesystem::path folder = seedDir / "reading";
    const std::string now = utcTimestamp();
    store.transaction([&](Connection& db) {
        // Summaries refer to novels through literature_id, so they are deleted first.
        db.execute("DELETE FROM literature_summaries; DELETE FROM literatures; "
                   "DELETE FROM study_notes;");
        insertNotes(db, folder / "study_notes.json", now);
        insertNovels(db, folder / "literatures.json", now);
    });
}
