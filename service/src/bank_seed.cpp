/*
 * Fills the question bank in two ways: seedBanks loads subjects, institutions and practice papers
 * from seed files, and generateBank tops the bank up with generated questions for benchmarks. Both
 * write through insertSeedQuestion inside one store transaction, and the generated flag keeps the
 * two kinds apart, so replacing papers leaves generated items alone. A fingerprint of the papers,
 * kept in a stamp file outside the database, decides whether a start has to replace them. Seeding
 * has to come first, because generated items need stored subjects.
 */
#include "bank_seed.h"

#include "bank_templates.h"
#include "clock.h"
#include "seed_papers.h"
#include "store.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {
using nlohmann::json;

json readArray(const std::filesystem::path& file) {
    std::ifstream in(file);
    // Parsing without exceptions turns bad syntax into a discarded value, so a file that cannot be
    // opened or parsed fails with the same message, naming the file.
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
    // Directory iteration has no fixed order. generateBank resumes by position in the expanded
    // templates, so the files must come in the same order on each run.
    std::sort(files.begin(), files.end());
    return files;
}

// Changes whenever a paper is added, removed or edited.
std::string fingerprintOf(const std::vector<SeedPaper>& papers) {
    // Each byte is mixed in by xor and multiplication; unsigned overflow wraps, which is well
    // defined. The order of the papers counts as well. Changing the constants or the mixing gives
    // the same papers a new fingerprint, so the next start would replace the seeded questions even
    // though no paper changed.
    std::uint64_t hash = 1469598103934665603ULL;
    const auto add = [&hash](const std::string& bytes) {
        for (const char c : bytes)
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        // The 0xff byte, which UTF-8 text never contains, closes each piece: name "ab" with
        // content "c" hashes a different sequence from name "a" with content "bc".
        hash = (hash ^ 0xffU) * 1099511628211ULL;
    };
    for (const SeedPaper& paper : papers) {
        add(paper.file.filename().string());
        std::ifstream in(paper.file, std::ios::binary);
        add(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    return std::to_string(hash);
}

// A missing file yields an empty stamp, which equals no fingerprint, so the papers are then loaded
// afresh.
std::string readStamp(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string stamp;
    std::getline(in, stamp);
    return stamp;
}

// Generated benchmark items live in years no practice paper may use, so they never join a
// paper's set.
constexpr std::int64_t kFirstGeneratedYear = 1976;
constexpr std::int64_t kGeneratedYears = 24;

std::int64_t generatedYear(std::int64_t n) {
    // Folds any number into 1976 to 1999. The second addition and remainder handle negative input,
    // whose remainder is negative or zero in C++: 25 gives 1977, and -1 gives 1976 + 23 = 1999.
    return kFirstGeneratedYear + ((n % kGeneratedYears) + kGeneratedYears) % kGeneratedYears;
}

void insertSubjects(Connection& db, const json& subjects, const std::string& now) {
    // Each chain has to stay one expression: the name's view points into a temporary string that
    // lives only until the statement's end, after run().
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

// Stores a question and its options in several statements without a transaction of its own; both
// callers here run it inside one.
void insertSeedQuestion(Connection& db, const SeedQuestion& question, const std::string& now,
                        bool generated) {
    std::optional<std::int64_t> institutionId = question.institutionId;
    // A question may name only its faculty group; the institution is then taken from that group.
    // An institution already given is kept.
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

void seedBanks(Store& store, const std::filesystem::path& seedDir,
               const std::filesystem::path& stampFile) {
    const std::filesystem::path folder = seedDir / "banks";
    if (!std::filesystem::is_directory(folder))
        return;
    // Every paper is read and checked before anything is stored: a faulty paper stops the start.
    const std::vector<SeedPaper> papers = readPapers(seedDir, readCatalogue(seedDir));
    const std::string fingerprint = fingerprintOf(papers);
    // Three cases: a database without subjects gets subjects, institutions and papers whatever the
    // stamp says; a seeded one with a matching stamp is left alone; a seeded one with another
    // stamp loses its questions not marked generated and gets the current papers. In that last
    // case subjects and institutions are not read again.
    const bool refreshed = store.transaction([&](Connection& db) {
        const std::string now = utcTimestamp();
        if (countOf(db, "SELECT COUNT(*) FROM subjects") == 0) {
            insertSubjects(db, readArray(folder / "subjects.json"), now);
            insertInstitutions(db, readArray(folder / "institutions.json"), now);
        } else if (readStamp(stampFile) == fingerprint) {
            return false;
        } else {
            // Papers changed since this database was seeded: the served content follows them.
            db.execute("DELETE FROM questions WHERE generated = 0");
        }
        for (const SeedPaper& paper : papers)
            for (const SeedQuestion& question : paper.questions)
                insertSeedQuestion(db, question, now);
        return true;
    });
    // The stamp is written after the transaction has returned. If the process stops in between,
    // the old stamp remains and the next start replaces the papers again, whereas the reverse
    // order could record papers that were never stored.
    if (refreshed) {
        std::ofstream out(stampFile, std::ios::trunc);
        out << fingerprint << '\n';
    }
}

namespace {
// The numbered synthetic item of the generated bank.
SeedQuestion syntheticQuestion(std::int64_t n, const std::vector<std::int64_t>& subjects) {
    // For n from 0 up, a runs from 10 to 98 and b from 3 to 19. subjects must not be empty,
    // because its size is the divisor below.
    const std::int64_t a = 10 + n % 89;
    const std::int64_t b = 3 + n % 17;
    SeedQuestion question;
    question.subjectId = subjects[static_cast<std::size_t>(n) % subjects.size()];
    question.year = generatedYear(n);
    question.topic = "Generated practice";
    question.text = "Practice item " + std::to_string(n + 1) + ": what is " + std::to_string(a) +
                    " + " + std::to_string(b) + "?";
    // The four values are consecutive and the right one sits at index n % 4. For n = 5, a is 15
    // and b is 8, so the options are 22, 23, 24 and 25, and 23 at index 1 is marked correct and
    // carries the explanation.
    for (std::int64_t k = 0; k < 4; ++k) {
        const std::int64_t value = a + b + (k - n % 4);
        question.options.push_back(
            {std::to_string(value), value == a + b,
             value == a + b
                 ? std::optional<std::string>(std::to_string(a) + " + " + std::to_string(b) +
                                              " = " + std::to_string(a + b))
                 : std::nullopt});
    }
    return question;
}

// The expanded question templates, filed under the generated years.
std::vector<SeedQuestion> templateQuestions(const std::filesystem::path& folder) {
    std::vector<SeedQuestion> questions;
    for (const auto& file : jsonFiles(folder))
        for (const auto& entry : readArray(file)) {
            try {
                for (SeedQuestion& question : expandTemplate(entry)) {
                    question.year = generatedYear(question.year);
                    questions.push_back(std::move(question));
                }
            } catch (const std::exception& error) {
                throw std::runtime_error("template file " + file.string() + ": " + error.what());
            }
        }
    return questions;
}
} // namespace

void generateBank(Store& store, std::int64_t count, const std::filesystem::path& templatesDir,
                  std::optional<std::int64_t> onlySubject) {
    store.transaction([&](Connection& db) {
        std::vector<std::int64_t> subjects;
        auto row = db.prepare("SELECT id FROM subjects ORDER BY id");
        while (row.step())
            if (!onlySubject || row.integer(0) == *onlySubject)
                subjects.push_back(row.integer(0));
        // Checked before the count, so a wrong subject is reported even when nothing would be
        // added.
        if (subjects.empty())
            throw std::runtime_error(onlySubject ? "--generate-subject names no seeded subject"
                                                 : "--generate-bank needs the seeded subjects");
        const std::string now = utcTimestamp();
        // count is the target total, not the number to add, and numbering goes on from what is
        // stored. With 40 stored, 60 template questions and a count of 100, positions 40 to 59
        // come from the templates and 60 to 99 are synthetic items 0 to 39.
        std::int64_t n = countOf(db, "SELECT COUNT(*) FROM questions WHERE generated = 1");
        if (n >= count)
            return;
        // One subject's bank is made of synthetic items alone: the templates span subjects.
        const std::vector<SeedQuestion> fromTemplates =
            onlySubject ? std::vector<SeedQuestion>{} : templateQuestions(templatesDir);
        const auto templated = static_cast<std::int64_t>(fromTemplates.size());
        for (; n < count; ++n)
            insertSeedQuestion(db,
                               n < templated ? fromTemplates[static_cast<std::size_t>(n)]
                                             : syntheticQuestion(n - templated, subjects),
                               now, true);
    });
}
