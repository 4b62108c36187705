/*
 * Reads question papers from JSON files and turns them into checked question records, without
 * touching a database. A catalogue of known subject and faculty group ids is read first, and
 * papers are checked against it. For each paper the header is settled before its questions,
 * because a question takes track, year and usually subject from it. Texts pass through markup
 * rules that depend on the subject and mirror what the renderer can show. The first fault throws,
 * and the message gains the question number and file name on its way out.
 */
#include "seed_papers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>
#include <string_view>

namespace {
using nlohmann::json;

// These are folder names under banks/papers, and also the value a paper's own 'track' must have.
// Their order is the order in which readPapers returns the papers.
constexpr std::array<const char*, 3> kTracks = {"utme", "waec", "putme"};

// Generated benchmark items are filed under the years before this one.
constexpr std::int64_t kFirstPaperYear = 2000;

// A missing file ends in the same exception as a broken one, because an unopened stream reads as
// empty and empty input is not valid JSON.
json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    json content = json::parse(in, nullptr, false);
    if (content.is_discarded())
        throw std::runtime_error("seed file " + file.string() + " is not valid JSON");
    return content;
}

// Lines are separated by the two characters backslash and n, not by a real newline. The result has
// at least one element: an empty text gives one empty line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", start)) {
        lines.push_back(text.substr(start, at - start));
        // Skips both characters of the separator.
        start = at + 2;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Counts without overlap, so "%%%%" holds two "%%". `part` must not be empty: the search would
// then find the same position again and never end.
std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size()))
        ++count;
    return count;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The tokens that make the renderer typeset a whole line of a formula subject.
bool isFormulaLine(std::string_view line) {
    static constexpr std::array<std::string_view, 12> kTokens = {
        "_",       "^",       "\\,",    "\\int",   "\\frac", "\\left",
        "\\right", "\\begin", "\\sqrt", "\\binom", "\\lim",  "\\underset"};
    return std::any_of(kTokens.begin(), kTokens.end(),
                       [line](std::string_view token) { return contains(line, token); });
}

// A command is a backslash followed by a letter, so "\alpha" counts while "\{" and "\," do not.
// The bound on at + 1 keeps a backslash at the end of the line from reading past it.
bool hasLatexCommand(std::string_view line) {
    for (std::size_t at = line.find('\\'); at != std::string_view::npos && at + 1 < line.size();
         at = line.find('\\', at + 1))
        if (std::isalpha(static_cast<unsigned char>(line[at + 1])))
            return true;
    return false;
}

// Returns the reason a single line would not display as meant, or an empty text when it is fine.
// The rules depend on the subject, and the first one broken decides the message.
std::string lineFault(const std::string& shown, std::int64_t subjectId) {
    // \uXXXX escapes are decoded by the renderer before anything else.
    static const std::regex escapedCharacter(R"(\\u[0-9A-Fa-f]{4})");
    const std::string line = std::regex_replace(shown, escapedCharacter, "?");
    const bool emphasis = isEmphasisSubject(subjectId);
    if (!emphasis && (contains(line, "%%") || contains(line, "@@")))
        return "'%%' and '@@' are emphasis marks of Use of English and Literature only; elsewhere "
               "they hide the line";
    // The count of each mark must be 0 or 2. One mark leaves a pair open, and four marks are two
    // pairs, which is also refused.
    if (emphasis && (occurrences(line, "%%") % 2 != 0 || occurrences(line, "%%") > 2 ||
                     occurrences(line, "@@") % 2 != 0 || occurrences(line, "@@") > 2))
        return "a line takes at most one '%%' pair and one '@@' pair";
    if (!isFormulaSubject(subjectId)) {
        if (contains(line, "_{") || contains(line, "^{") || hasLatexCommand(line))
            return "LaTeX in a subject without formula lines is shown as typed";
        return {};
    }
    // Typesetting is decided per line: "\alpha = 2" has no formula token and is refused, while
    // "\alpha_1 = 2" passes because of the underscore.
    if (!isFormulaLine(line)) {
        if (hasLatexCommand(line))
            return "a LaTeX command in a line without a formula token is shown as typed";
        return {};
    }
    // Reached just for lines that will be typeset, so these tokens are not reported by this check
    // elsewhere.
    static constexpr std::array<std::string_view, 7> kDropped = {"\\{", "\\}", "\\;",  "\\!",
                                                                 "\\|", "\\:", "\\tag"};
    for (std::string_view token : kDropped)
        if (contains(line, token))
            return "'" + std::string(token) + "' does not survive the formula renderer";
    return {};
}

// Missing, null, empty and non-text values all fail with the same message, so callers can use the
// result without testing it.
std::string requiredText(const json& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_string() || found->get<std::string>().empty())
        throw std::runtime_error(std::string("'") + key + "' must be a non-empty text");
    return found->get<std::string>();
}

// Absent or null means not given. A key that is present with an empty text is an error, so a field
// left blank by mistake is noticed.
std::optional<std::string> optionalText(const json& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end() || found->is_null())
        return std::nullopt;
    if (!found->is_string() || found->get<std::string>().empty())
        throw std::runtime_error(std::string("'") + key + "' must be a non-empty text");
    return found->get<std::string>();
}

// Neither 3.0 nor "3" is accepted; the JSON value itself has to be an integer.
std::int64_t requiredNumber(const json& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_number_integer())
        throw std::runtime_error(std::string("'") + key + "' must be a whole number");
    return found->get<std::int64_t>();
}

// The name may hold no slash and may not start with a dot, and ".." is refused anywhere in it, so
// the path built below stays directly inside `folder`. That is why the name is tested before the
// file is looked up.
void checkPicture(const std::optional<std::string>& name, const std::filesystem::path& folder) {
    static const std::regex plainName("[A-Za-z0-9_-][A-Za-z0-9._-]{0,127}");
    if (!name)
        return;
    if (!std::regex_match(*name, plainName) || contains(*name, ".."))
        throw std::runtime_error("picture name '" + *name + "' is not a plain file name");
    if (!std::filesystem::is_regular_file(folder / *name))
        throw std::runtime_error("picture " + (folder / *name).string() + " does not exist");
}

// The throwing counterpart of markupFault. `what` names the field, and the first 60 bytes of the
// line are quoted so that it can be found in the paper.
void checkMarkup(const std::string& text, std::int64_t subjectId, const char* what) {
    for (const std::string& line : splitLines(text)) {
        const std::string fault = lineFault(line, subjectId);
        if (!fault.empty())
            throw std::runtime_error(std::string(what) + ": " + fault + " (\"" +
                                     line.substr(0, 60) + "\")");
    }
}

// Spacing is ignored but case is not: stress items offer the same word with a different syllable in
// capitals, and those are different options.
std::string normalised(const std::string& text) {
    std::string out;
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += c;
    return out;
}

// Builds one multiple-choice question. The subject has to be settled first, because the markup
// checks further down depend on it.
SeedQuestion parseObjective(const json& entry, const SeedPaper& paper,
                            const SeedCatalogue& catalogue) {
    SeedQuestion question;
    question.track = paper.track;
    question.year = paper.year;
    question.subjectId = paper.subjectId;
    // A non-zero group marks a paper whose questions each name their own subject. For other papers
    // the paper's subject, already checked by readPaper, stands.
    if (paper.facultyGroupId != 0) {
        question.facultyGroupId = paper.facultyGroupId;
        question.subjectId = requiredNumber(entry, "subject_id");
        if (!catalogue.subjectIds.contains(question.subjectId))
            throw std::runtime_error("unknown subject " + std::to_string(question.subjectId));
    }
    question.topic = requiredText(entry, "topic");
    question.text = requiredText(entry, "text");
    question.article = optionalText(entry, "article").value_or("");
    question.image = optionalText(entry, "image");
    checkPicture(question.image, catalogue.imagesDir / paper.track);
    if (entry.contains("table")) {
        const json& table = entry.at("table");
        // A table needs at least one row, and no row may be empty. Rows may differ in length,
        // since nothing compares them.
        const bool rowsOfTexts =
            table.is_array() && !table.empty() &&
            std::all_of(table.begin(), table.end(), [](const json& row) {
                return row.is_array() && !row.empty() &&
                       std::all_of(row.begin(), row.end(),
                                   [](const json& cell) { return cell.is_string(); });
            });
        if (!rowsOfTexts)
            throw std::runtime_error("'table' must be rows of texts");
        // Kept as JSON text; the cells are then checked one by one with the rules of the
        // question's subject.
        question.table = table.dump();
        for (const auto& row : table)
            for (const auto& cell : row)
                checkMarkup(cell.get<std::string>(), question.subjectId, "table");
    }
    if (question.table || question.image) {
        // Ignores case and applies just when the question has a table or picture, so "the table
        // below" is refused there but allowed in a question without either.
        static const std::regex below(R"((table|diagram|figure|graph|chart|picture) below)",
                                      std::regex::icase);
        if (std::regex_search(question.text, below))
            throw std::runtime_error("tables and pictures are shown above the text, not below");
    }
    const auto options = entry.find("options");
    if (options == entry.end() || !options->is_array() || options->size() != 4)
        throw std::runtime_error("a question needs exactly four options");
    // Counted from 0, so 0 is option A and 3 is option D.
    const std::int64_t right = requiredNumber(entry, "right");
    if (right < 0 || right > 3)
        throw std::runtime_error("'right' must be 0 to 3");
    const std::string explanation = requiredText(entry, "explanation");
    // Notes are matched to options by position and may be fewer than four.
    const json notes = entry.value("notes", json::array());
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < 4; ++i) {
        const json& option = options->at(i);
        if (!option.is_string() || option.get<std::string>().empty())
            throw std::runtime_error("option " + std::string(1, char('A' + i)) +
                                     " must be a non-empty text");
        const std::string text = option.get<std::string>();
        // Compared without spacing, so "2 x" and "2x" count as the same option.
        if (std::find(seen.begin(), seen.end(), normalised(text)) != seen.end())
            throw std::runtime_error("option " + std::string(1, char('A' + i)) +
                                     " repeats another option");
        seen.push_back(normalised(text));
        checkMarkup(text, question.subjectId, "option");
        std::optional<std::string> description;
        // The right option gets the explanation, the others their note if there is one. With
        // 'right' at 1, B takes the explanation, A, C and D take notes 0, 2 and 3, and note 1 is
        // not used.
        if (static_cast<std::int64_t>(i) == right)
            description = explanation;
        else if (i < notes.size() && notes.at(i).is_string())
            description = notes.at(i).get<std::string>();
        question.options.push_back({text, static_cast<std::int64_t>(i) == right, description});
    }
    checkMarkup(question.text, question.subjectId, "text");
    checkMarkup(question.article, question.subjectId, "article");
    checkMarkup(explanation, question.subjectId, "explanation");
    return question;
}

// Has no options; a written answer, required like the text, takes their place. The subject is the
// paper's, and both pictures are looked up in the folder of the track.
SeedQuestion parseTheory(const json& entry, const SeedPaper& paper,
                         const SeedCatalogue& catalogue) {
    SeedQuestion question;
    question.track = paper.track;
    question.theory = true;
    question.year = paper.year;
    question.subjectId = paper.subjectId;
    question.topic = requiredText(entry, "topic");
    question.text = requiredText(entry, "text");
    question.answer = requiredText(entry, "answer");
    question.image = optionalText(entry, "image");
    question.answerImage = optionalText(entry, "answer_image");
    checkPicture(question.image, catalogue.imagesDir / paper.track);
    checkPicture(question.answerImage, catalogue.imagesDir / paper.track);
    checkMarkup(question.text, question.subjectId, "text");
    checkMarkup(*question.answer, question.subjectId, "answer");
    return question;
}

// Quotes the start of a question for an error message. It is called on entries that have already
// failed, so an entry without a usable text gives an empty string instead of another exception.
std::string shortStart(const json& entry) {
    const auto text = entry.find("text");
    if (text == entry.end() || !text->is_string())
        return {};
    const std::string start = text->get<std::string>().substr(0, 50);
    return " (\"" + start + "\")";
}

} // namespace

// Shares no id with isEmphasisSubject, so no subject has both formula lines and emphasis marks.
// lineFault picks its rules by these two lists.
bool isFormulaSubject(std::int64_t subjectId) {
    return subjectId == 2 || subjectId == 3 || subjectId == 12 || subjectId == 18;
}

bool isEmphasisSubject(std::int64_t subjectId) {
    return subjectId == 8 || subjectId == 9;
}

// Reports the first faulty line's reason instead of throwing; an empty result means no line broke
// a rule.
std::string markupFault(const std::string& text, std::int64_t subjectId) {
    for (const std::string& line : splitLines(text)) {
        std::string fault = lineFault(line, subjectId);
        if (!fault.empty())
            return fault;
    }
    return {};
}

// Both bank files must exist and hold the expected keys, otherwise this throws. Group ids of the
// different institutions go into one set, so a paper's group is checked for existence, not for its
// institution.
SeedCatalogue readCatalogue(const std::filesystem::path& seedDir) {
    SeedCatalogue catalogue;
    catalogue.imagesDir = seedDir / "images";
    for (const auto& subject : readJson(seedDir / "banks" / "subjects.json"))
        catalogue.subjectIds.insert(subject.at("id").get<std::int64_t>());
    for (const auto& institution : readJson(seedDir / "banks" / "institutions.json"))
        for (const auto& group : institution.at("faculty_groups"))
            catalogue.facultyGroupIds.insert(group.at("id").get<std::int64_t>());
    return catalogue;
}

SeedPaper readPaper(const std::filesystem::path& file, const std::string& track,
                    const SeedCatalogue& catalogue) {
    // Returns the exception rather than throwing it, so each use reads as a throw and the file
    // name is added in one place.
    const auto fail = [&file](const std::string& why) {
        return std::runtime_error("seed paper " + file.string() + ": " + why);
    };
    const json content = readJson(file);
    if (!content.is_object())
        throw fail("not a JSON object");
    SeedPaper paper;
    paper.file = file;
    paper.track = track;
    // The checks inside throw short messages without a file name; the handler below adds it.
    try {
        if (content.value("track", "") != track)
            throw std::runtime_error("'track' must be \"" + track + "\", its folder");
        paper.year = requiredNumber(content, "year");
        if (paper.year < kFirstPaperYear || paper.year > 2100)
            throw std::runtime_error("'year' must be from 2000 on (earlier years hold generated "
                                     "benchmark items)");
        // A putme paper names a faculty group and leaves its subject to the questions; the other
        // tracks name one subject for the whole paper.
        if (track == "putme") {
            paper.facultyGroupId = requiredNumber(content, "faculty_group_id");
            if (!catalogue.facultyGroupIds.contains(paper.facultyGroupId))
                throw std::runtime_error("unknown faculty group " +
                                         std::to_string(paper.facultyGroupId));
        } else {
            paper.subjectId = requiredNumber(content, "subject_id");
            if (!catalogue.subjectIds.contains(paper.subjectId))
                throw std::runtime_error("unknown subject " + std::to_string(paper.subjectId));
        }
        paper.interim = content.value("interim", false);
    } catch (const std::exception& error) {
        throw fail(error.what());
    }

    const json questions = content.value("questions", json::array());
    if (!questions.is_array() || questions.empty())
        throw fail("'questions' must be a non-empty list");
    // Runs after the header is complete, because parseObjective copies from `paper`. Numbers in
    // messages start at 1, so the entry at index 0 is reported as question 1.
    for (std::size_t i = 0; i < questions.size(); ++i) {
        try {
            paper.questions.push_back(parseObjective(questions.at(i), paper, catalogue));
        } catch (const std::exception& error) {
            throw fail("question " + std::to_string(i + 1) + shortStart(questions.at(i)) + ": " +
                       error.what());
        }
    }
    const json theory = content.value("theory", json::array());
    // A missing or empty list is fine for any track; entries in it are accepted for waec alone.
    if (!theory.is_array() || (!theory.empty() && track != "waec"))
        throw fail("'theory' questions belong to WAEC papers only");
    for (std::size_t i = 0; i < theory.size(); ++i) {
        try {
            // Theory questions follow the objective ones in the same list and are told apart by
            // their theory flag.
            paper.questions.push_back(parseTheory(theory.at(i), paper, catalogue));
        } catch (const std::exception& error) {
            throw fail("theory question " + std::to_string(i + 1) + shortStart(theory.at(i)) +
                       ": " + error.what());
        }
    }
    return paper;
}

std::vector<SeedPaper> readPapers(const std::filesystem::path& seedDir,
                                  const SeedCatalogue& catalogue) {
    std::vector<SeedPaper> papers;
    for (const char* track : kTracks) {
        const std::filesystem::path folder = seedDir / "banks" / "papers" / track;
        // A track without a folder is skipped, so a seed may hold papers for some tracks only.
        if (!std::filesystem::is_directory(folder))
            continue;
        std::vector<std::filesystem::path> files;
        // Looks at the folder itself, not at subfolders, and passes over files with another
        // extension.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".json")
                files.push_back(entry.path());
        // Directory order is unspecified, so sorting by path gives the same order of papers on
        // each run.
        std::sort(files.begin(), files.end());
        // One faulty paper throws out of the loop, and none of the papers read so far are
        // returned.
        for (const auto& file : files)
            papers.push_back(readPaper(file, track, catalogue));
    }
    return papers;
}
