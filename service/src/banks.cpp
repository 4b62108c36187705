/*
 * Reads the question banks from the database and shapes the rows as JSON. questions() turns its
 * filter into one WHERE clause and runs it twice, first for the options and then for the
 * questions, and joins the two by question id in memory. The other queries need a single statement
 * and map its rows directly. Columns are read by number, so a change to a SELECT list must be
 * matched in the reads below it. Question and option texts pass through bytesAsCharacters on the
 * way out, while names and time stamps do not.
 */
#include "banks.h"

#include "store.h"

#include <map>
#include <vector>

namespace banks {
namespace {
using json_io::Answer;

// Keeps NULL apart from an empty text: the first becomes a JSON null, the second "".
Answer textOrNull(const Statement& row, int column) {
    return row.isNull(column) ? Answer(nullptr) : Answer(bytesAsCharacters(row.text(column)));
}

// The WHERE clause of a filter and its values in binding order (the track name first).
struct Clause {
    std::string sql;
    // Values for the placeholders after the track, in the order of their conditions; the theory
    // flag is the first.
    std::vector<std::int64_t> numbers;
};

// For objective questions of subject 5 in 2020 the conditions are track, theory, subject_id and
// year, and the numbers are 0, 5, 2020.
Clause whereClause(const QuestionFilter& filter) {
    Clause clause{"q.track = ? AND q.theory = ?", {filter.theory ? 1 : 0}};
    // Appends the condition and its value together, so placeholders and numbers cannot get out of
    // step. An unset field adds neither and does not narrow the result.
    const auto add = [&clause](const char* condition, const std::optional<std::int64_t>& value) {
        if (value) {
            clause.sql += condition;
            clause.numbers.push_back(*value);
        }
    };
    add(" AND q.faculty_group_id = ?", filter.facultyGroupId);
    add(" AND q.subject_id = ?", filter.subjectId);
    add(" AND q.year = ?", filter.year);
    add(" AND q.id = ?", filter.questionId);
    return clause;
}

// Parameter 1 is the track and the numbers follow from 2. The clause must therefore hold the first
// placeholders of the statement; one placed before it would shift them all.
void bindFilter(Statement& statement, const QuestionFilter& filter, const Clause& clause) {
    statement.bind(1, std::string_view(trackName(filter.track)));
    int index = 2;
    for (const std::int64_t number : clause.numbers)
        statement.bind(index++, number);
}

// All options of the filtered questions in one read, grouped by question.
std::map<std::int64_t, Answer> optionsByQuestion(Connection& db, const QuestionFilter& filter,
                                                 const Clause& clause) {
    std::map<std::int64_t, Answer> grouped;
    auto row = db.prepare(
        "SELECT o.id, o.question_id, o.text, o.is_correct, o.description, o.created_at, "
        "o.updated_at FROM options AS o JOIN questions AS q ON q.id = o.question_id WHERE " +
        clause.sql + " ORDER BY o.question_id, o.id");
    bindFilter(row, filter, clause);
    while (row.step()) {
        Answer option;
        option["id"] = row.integer(0);
        option["question_id"] = row.integer(1);
        option["text"] = textOrNull(row, 2);
        option["is_correct"] = row.integer(3) != 0;
        option["description"] = textOrNull(row, 4);
        option["created_at"] = row.text(5);
        option["updated_at"] = row.text(6);
        // Indexing creates a null entry for a question met for the first time, which is then made
        // an array before the first option goes in.
        auto& list = grouped[row.integer(1)];
        if (list.is_null())
            list = Answer::array();
        list.push_back(std::move(option));
    }
    return grouped;
}

} // namespace

// These names are compared with the `track` column, so changing one would cut off the rows stored
// under it. The return after the switch serves only values outside the enum.
const char* trackName(Track track) {
    switch (track) {
    case Track::Utme:
        return "utme";
    case Track::Waec:
        return "waec";
    case Track::Putme:
        return "putme";
    }
    return "utme";
}

// Bytes from 0x80 up become the two-byte UTF-8 form of the character with that code: 0xE2 gives
// 0xC3 0xA2. An "é", stored as C3 A9, leaves as C3 83 C2 A9. A second pass would encode the result
// again, so a text must go through once only.
std::string bytesAsCharacters(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out.push_back(c);
        } else {
            out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return out;
}

Answer allSubjects(Connection& db) {
    Answer list = Answer::array();
    auto row = db.prepare("SELECT id, name, created_at, updated_at FROM subjects ORDER BY id");
    while (row.step())
        list.push_back(Answer{{"id", row.integer(0)},
                              {"name", row.text(1)},
                              {"created_at", row.text(2)},
                              {"updated_at", row.text(3)}});
    return list;
}

// The join leaves out subjects without questions, and grouping by subject and year gives one row
// per pair however many questions share it. Objective and theory questions both count.
Answer subjectsWithYears(Connection& db, Track track, std::optional<std::int64_t> facultyGroupId) {
    std::string sql = "SELECT s.id, s.name, s.created_at, s.updated_at, q.year FROM subjects AS s "
                      "JOIN questions AS q ON q.subject_id = s.id WHERE q.track = ?";
    if (facultyGroupId)
        sql += " AND q.faculty_group_id = ?";
    sql += " GROUP BY s.id, q.year ORDER BY s.id, q.year DESC";
    auto row = db.prepare(sql);
    row.bind(1, std::string_view(trackName(track)));
    // The second placeholder exists only when the group condition was appended, so both places
    // must test the same thing.
    if (facultyGroupId)
        row.bind(2, *facultyGroupId);

    Answer list = Answer::array();
    while (row.step()) {
        // Relies on ORDER BY s.id, which keeps the rows of a subject together. Rows (1, 2021), (1,
        // 2020), (2, 2021) give two subjects with the years [2021, 2020] and [2021].
        if (list.empty() || list.back()["id"] != row.integer(0))
            list.push_back(Answer{{"id", row.integer(0)},
                                  {"name", row.text(1)},
                                  {"years", Answer::array()},
                                  {"created_at", row.text(2)},
                                  {"updated_at", row.text(3)}});
        list.back()["years"].push_back(row.integer(4));
    }
    return list;
}

Answer questions(Connection& db, const QuestionFilter& filter) {
    // The clause names its columns through the alias q, so both queries that use it must call the
    // questions table q.
    const Clause clause = whereClause(filter);
    // Reading all options up front costs one query instead of one for each question.
    auto options = optionsByQuestion(db, filter, clause);
    auto row = db.prepare(
        "SELECT q.id, q.year, q.subject_id, s.name, s.created_at, s.updated_at, q.topic, "
        "q.article, q.text, q.q_table, q.image, q.answer, q.answer_image, "
        "q.faculty_group_id, q.institution_id, q.created_at, q.updated_at "
        "FROM questions AS q JOIN subjects AS s ON s.id = q.subject_id WHERE " +
        clause.sql + " ORDER BY q.id");
    bindFilter(row, filter, clause);
    Answer list = Answer::array();
    while (row.step()) {
        const std::int64_t id = row.integer(0);
        Answer question;
        question["id"] = id;
        question["year"] = row.integer(1);
        question["subject_id"] = row.integer(2);
        question["subject"] = Answer{{"id", row.integer(2)},
                                     {"name", row.text(3)},
                                     {"created_at", row.text(4)},
                                     {"updated_at", row.text(5)}};
        question["topic"] = row.text(6);
        question["article"] = bytesAsCharacters(row.text(7));
        question["text"] = bytesAsCharacters(row.text(8));
        question["table"] = textOrNull(row, 9);
        // A missing image is sent as an empty string, unlike the table above, which is sent as
        // null.
        question["image"] = row.isNull(10) ? std::string() : row.text(10);
        // The answer keys are absent, not null, for objective questions.
        if (filter.theory) {
            question["answer"] = textOrNull(row, 11);
            question["answer_image"] = row.isNull(12) ? std::string() : row.text(12);
        }
        // Group and institution are sent for this track only; for the others the keys are left
        // out.
        if (filter.track == Track::Putme) {
            question["faculty_group_id"] = row.integer(13);
            question["institution_id"] = row.integer(14);
        }
        auto found = options.find(id);
        // The list is moved out of the map, so the entry must not be read again afterwards. A
        // question without options still gets an empty array.
        question["options"] = found == options.end() ? Answer::array() : std::move(found->second);
        question["created_at"] = row.text(15);
        question["updated_at"] = row.text(16);
        list.push_back(std::move(question));
    }
    return list;
}

Answer institutions(Connection& db) {
    Answer list = Answer::array();
    auto row = db.prepare(
        "SELECT id, name, short_name, type, created_at, updated_at FROM institutions ORDER BY id");
    while (row.step())
        // `type` travels as decimal text; the application parses it.
        list.push_back(Answer{{"id", row.integer(0)},
                              {"name", row.text(1)},
                              {"short_name", row.text(2)},
                              {"type", std::to_string(row.integer(3))},
                              {"created_at", row.text(4)},
                              {"updated_at", row.text(5)}});
    return list;
}

// An institution without faculties, or an unknown id, gives an empty array and no error.
Answer faculties(Connection& db, std::int64_t institutionId) {
    Answer list = Answer::array();
    auto row = db.prepare(
        "SELECT id, name, faculty_group_id, institution_id, created_at, updated_at FROM faculties "
        "WHERE institution_id = ? ORDER BY id");
    row.bind(1, institutionId);
    while (row.step())
        list.push_back(Answer{{"id", row.integer(0)},
                              {"name", row.text(1)},
                              {"faculty_group_id", row.integer(2)},
                              {"institution_id", row.integer(3)},
                              {"created_at", row.text(4)},
                              {"updated_at", row.text(5)}});
    return list;
}

} // namespace banks
