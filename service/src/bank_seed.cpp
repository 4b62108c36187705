#include "bank_seed.h"

#include "bank_templates.h"
#include "clock.h"
#include "store.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {
using nlohmann::json;

json readArray(const std::filesystem::path& file) {
    std::ifstream in(file);
    json content = json::parse(in, nullptr, false);
    if (content.is_discarded() || !content.is_array())
        throw std::runtime_error("seed file " + file.string() + " is not a JSON array");
    return content;
}

// The JSON files of a folder in name order; a missing folder has none.
std::vector<std::filesystem::path> jsonFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(folder))
        return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<std::string> optionalText(const json& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end() || found->is_null())
        return std::nullopt;
    return found->get<std::string>();
}

// A hand-written question: `options` in order with the index of the `right` one, whose
// description is the `explanation`; `notes` may explain the others. Tables are written as
// JSON arrays and stored as their text.
SeedQuestion parseQuestion(const json& entry) {
    SeedQuestion question;
    question.track = entry.value("track", "utme");
    question.theory = entry.value("theory", false);
    question.subjectId = entry.at("subject_id").get<std::int64_t>();
    question.year = entry.at("year").get<std::int64_t>();
    if (entry.contains("faculty_group_id"))
        question.facultyGroupId = entry.at("faculty_group_id").get<std::int64_t>();
    question.topic = entry.at("topic").get<std::string>();
    question.article = entry.value("article", "");
    question.text = entry.at("text").get<std::string>();
    if (entry.contains("table"))
        question.table = entry.at("table").dump();
    question.image = optionalText(entry, "image");
    question.answer = optionalText(entry, "answer");
    question.answerImage = optionalText(entry, "answer_image");
    if (question.theory) {
        if (!question.answer)
            throw std::runtime_error("theory question without an answer: " + question.text);
        return question;
    }
    const json& options = entry.at("options");
    const std::size_t right = entry.at("right").get<std::size_t>();
    const json notes = entry.value("notes", json::array());
    if (options.size() != 4 || right >= options.size())
        throw std::runtime_error("a question needs four options and the index of the right one: " +
                                 question.text);
    for (std::size_t i = 0; i < options.size(); ++i) {
        std::optional<std::string> description;
        if (i == right)
            description = entry.at("explanation").get<std::string>();
        else if (i < notes.size() && !notes.at(i).is_null())
            description = notes.at(i).get<std::string>();
        question.options.push_back({options.at(i).get<std::string>(), i == right, description});
    }
    return question;
}

void insertSubjects(Connection& db, const json& subjects, const std::string& now) {
    for (const auto& subject : subjects)
        db.prepare("INSERT INTO subjects (id, name, created_at, updated_at) VALUES (?, ?, ?, ?)")
            .bind(1, subject.at("id").get<std::int64_t>())
            .bind(2, std::string_view(subject.at("name").get<std::string>()))
            .bind(3, std::string_view(now))
            .bind(4, std::string_view(now))
            .run();
}

// Institutions with their faculty groups, each group with the faculties that sit its papers.
void insertInstitutions(Connection& db, const json& institutions, const std::string& now) {
    for (const auto& institution : institutions) {
        const std::int64_t institutionId = institution.at("id").get<std::int64_t>();
        db.prepare("INSERT INTO institutions (id, name, short_name, type, created_at, updated_at) "
                   "VALUES (?, ?, ?, ?, ?, ?)")
            .bind(1, institutionId)
            .bind(2, std::string_view(institution.at("name").get<std::string>()))
            .bind(3, std::string_view(institution.at("short_name").get<std::string>()))
            .bind(4, institution.at("type").get<std::int64_t>())
            .bind(5, std::string_view(now))
            .bind(6, std::string_view(now))
            .run();
        for (const auto& group : institution.at("faculty_groups")) {
            const std::int64_t groupId = group.at("id").get<std::int64_t>();
            db.prepare("INSERT INTO faculty_groups (id, institution_id, name) VALUES (?, ?, ?)")
                .bind(1, groupId)
                .bind(2, institutionId)
                .bind(3, std::string_view(group.at("name").get<std::string>()))
                .run();
            for (const auto& faculty : group.at("faculties"))
                db.prepare("INSERT INTO faculties (id, institution_id, faculty_group_id, name, "
                           "created_at, "
                           "updated_at) VALUES (?, ?, ?, ?, ?, ?)")
                    .bind(1, faculty.at("id").get<std::int64_t>())
                    .bind(2, institutionId)
                    .bind(3, groupId)
                    .bind(4, std::string_view(faculty.at("name").get<std::string>()))
                    .bind(5, std::string_view(now))
                    .bind(6, std::string_view(now))
                    .run();
        }
    }
}

std::int64_t countOf(Connection& db, const char* sql) {
    auto row = db.prepare(sql);
    row.step();
    return row.integer(0);
}
} // namespace

void insertSeedQuestion(Connection& db, const SeedQuestion& question, const std::string& now,
                        bool generated) {
    std::optional<std::int64_t> institutionId = question.institutionId;
    if (question.facultyGroupId && !institutionId) {
        auto group = db.prepare("SELECT institution_id FROM faculty_groups WHERE id = ?");
        group.bind(1, *question.facultyGroupId);
        if (!group.step())
            throw std::runtime_error("unknown faculty group " +
                                     std::to_string(*question.facultyGroupId));
        institutionId = group.integer(0);
    }
    db.prepare(
          "INSERT INTO questions (track, theory, subject_id, year, faculty_group_id, "
          "institution_id, topic, "
          "article, text, q_table, image, answer, answer_image, generated, created_at, updated_at) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .bind(1, std::string_view(question.track))
        .bind(2, std::int64_t{question.theory ? 1 : 0})
        .bind(3, question.subjectId)
        .bind(4, question.year)
        .bind(5, question.facultyGroupId)
        .bind(6, institutionId)
        .bind(7, std::string_view(question.topic))
        .bind(8, std::string_view(question.article))
        .bind(9, std::string_view(question.text))
        .bind(10, question.table)
        .bind(11, question.image)
        .bind(12, question.answer)
        .bind(13, question.answerImage)
        .bind(14, std::int64_t{generated ? 1 : 0})
        .bind(15, std::string_view(now))
        .bind(16, std::string_view(now))
        .run();
    const std::int64_t questionId = db.lastInsertId();
    for (const SeedOption& option : question.options)
        db.prepare("INSERT INTO options (question_id, text, is_correct, description, created_at, "
                   "updated_at) "
                   "VALUES (?, ?, ?, ?, ?, ?)")
            .bind(1, questionId)
            .bind(2, std::string_view(option.text))
            .bind(3, std::int64_t{option.correct ? 1 : 0})
            .bind(4, option.description)
            .bind(5, std::string_view(now))
            .bind(6, std::string_view(now))
            .run();
}

void seedBanksIfEmpty(Store& store, const std::filesystem::path& seedDir) {
    const std::filesystem::path folder = seedDir / "banks";
    if (!std::filesystem::is_directory(folder))
        return;
    store.transaction([&](Connection& db) {
        if (countOf(db, "SELECT COUNT(*) FROM subjects") > 0)
            return;
        const std::string now = utcTimestamp();
        insertSubjects(db, readArray(folder / "subjects.json"), now);
        insertInstitutions(db, readArray(folder / "institutions.json"), now);
        for (const auto& file : jsonFiles(folder / "questions"))
            for (const auto& entry : readArray(file)) {
                try {
                    insertSeedQuestion(db, parseQuestion(entry), now);
                } catch (const std::exception& error) {
                    throw std::runtime_error("seed file " + file.string() + ": " + error.what());
                }
            }
        for (const auto& file : jsonFiles(folder / "templates"))
            for (const auto& entry : readArray(file)) {
                try {
                    for (const SeedQuestion& question : expandTemplate(entry))
                        insertSeedQuestion(db, question, now);
                } catch (const std::exception& error) {
                    throw std::runtime_error("seed file " + file.string() + ": " + error.what());
                }
            }
    });
}

void generateBank(Store& store, std::int64_t count) {
    store.transaction([&](Connection& db) {
        std::vector<std::int64_t> subjects;
        auto row = db.prepare("SELECT id FROM subjects ORDER BY id");
        while (row.step())
            subjects.push_back(row.integer(0));
        if (subjects.empty())
            throw std::runtime_error("--generate-bank needs the seeded subjects");
        const std::string now = utcTimestamp();
        for (std::int64_t n = countOf(db, "SELECT COUNT(*) FROM questions WHERE generated = 1");
             n < count; ++n) {
            const std::int64_t a = 10 + n % 89;
            const std::int64_t b = 3 + n % 17;
            SeedQuestion question;
            question.subjectId = subjects[static_cast<std::size_t>(n) % subjects.size()];
            question.year = 2000 + n % 24;
            question.topic = "Generated practice";
            question.text = "Practice item " + std::to_string(n + 1) + ": what is " +
                            std::to_string(a) + " + " + std::to_string(b) + "?";
            for (std::int64_t k = 0; k < 4; ++k) {
                const std::int64_t value = a + b + (k - n % 4);
                question.options.push_back(
                    {std::to_string(value), value == a + b,
                     value == a + b ? std::optional<std::string>(std::to_string(a) + " + " +
                                                                 std::to_string(b) + " = " +
                                                                 std::to_string(a + b))
                                    : std::nullopt});
            }
            insertSeedQuestion(db, question, now, true);
        }
    });
}
