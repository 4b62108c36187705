/*
 * Checks a list of loaded papers in one pass and gathers every broken rule as a line of text,
 * without stopping at the first. Two maps outlive the single paper, so a repeated stem or paper is
 * reported against the one seen first, and the order of the input decides which that is. Each
 * paper's right-option positions are collected along the way and then judged for number and
 * spread. The helpers that judge return an empty string when nothing is wrong.
 */
#include "seed_review.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>

namespace {

// Full-size objective papers: UTME Use of English 60, other UTME 40, WAEC 50 or 60 (with theory
// questions), post-UTME screening 20 to 50.
std::string sizeFault(const SeedPaper& paper, std::size_t objective, std::size_t theory) {
    // Only the first fault is returned, so a WAEC paper of 45 questions without theory hears only
    // about its size. A track that is neither utme nor waec falls under the post-UTME limits.
    if (paper.track == "utme") {
        const std::size_t wanted = paper.subjectId == 8 ? 60 : 40;
        if (objective != wanted)
            return "a UTME paper of this subject has " + std::to_string(wanted) + " questions";
    } else if (paper.track == "waec") {
        if (objective != 50 && objective != 60)
            return "a WAEC objective paper has 50 or 60 questions";
        if (theory == 0)
            return "a WAEC paper has theory questions with model answers";
    } else if (objective < 20 || objective > 50) {
        return "a post-UTME paper has 20 to 50 questions";
    }
    return {};
}

// Each letter keys a sixth to a third of the paper, never more than four in a row.
std::string spreadFault(const std::vector<int>& keys) {
    std::array<std::size_t, 4> counts{};
    std::size_t run = 0;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Each key must be 0 to 3, since it indexes the four counts.
        ++counts[static_cast<std::size_t>(keys[i])];
        // Keys 0, 0, 1 give runs of 1, 2, 1.
        run = i > 0 && keys[i] == keys[i - 1] ? run + 1 : 1;
        longest = std::max(longest, run);
    }
    // Multiplying avoids rounding from integer division. With 40 questions a letter may have 7 to
    // 13 keys: 6 * 6 = 36 is too few and 14 * 3 = 42 too many. An empty list passes.
    for (std::size_t letter = 0; letter < 4; ++letter)
        if (counts[letter] * 6 < keys.size() || counts[letter] * 3 > keys.size())
            return "the key is " + std::string(1, char('A' + letter)) + " for " +
                   std::to_string(counts[letter]) + " of " + std::to_string(keys.size()) +
                   " questions (a sixth to a third each)";
    if (longest > 4)
        return "the same key letter " + std::to_string(longest) + " times in a row";
    return {};
}

// Case and spacing aside.
std::string folded(const std::string& text) {
    std::string out;
    // Whitespace is dropped, not collapsed, so "2 m" equals "2m". The casts are needed because the
    // cctype functions are undefined for negative char values, which UTF-8 bytes can be.
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The same wording with another table or picture is a different stem. Options are left out, so
// changing only those still counts as a repeat.
std::string stemKey(const SeedQuestion& question) {
    return folded(question.article) + "|" + folded(question.text) + "|" +
           question.table.value_or("") + "|" + question.image.value_or("");
}

std::string where(const SeedPaper& paper, std::size_t index) {
    return paper.file.filename().string() + " question " + std::to_string(index + 1);
}

} // namespace

std::vector<std::string> reviewPapers(const std::vector<SeedPaper>& papers) {
    std::vector<std::string> faults;
    std::map<std::string, std::string> stems;     // track|stem -> where first seen
    std::map<std::string, std::string> paperKeys; // track|group|subject|year -> file
    for (const SeedPaper& paper : papers) {
        const std::string name = paper.file.filename().string();
        // The separators keep neighbouring numbers apart; without them 1 and 12 would read the
        // same as 11 and 2.
        const std::string paperKey = paper.track + "|" + std::to_string(paper.facultyGroupId) +
                                     "|" + std::to_string(paper.subjectId) + "|" +
                                     std::to_string(paper.year);
        // emplace keeps an existing entry, so the message names the first file. The duplicate
        // still goes through the remaining checks.
        if (const auto [at, added] = paperKeys.emplace(paperKey, name); !added)
            faults.push_back(name + ": the same paper as " + at->second);
        const std::string suffix = "-" + std::to_string(paper.year) + ".json";
        // The dashes around the group make it match whole: "-group1-" is not found in "-group12-".
        // The size test demands something before the year.
        if (name.size() <= suffix.size() || !name.ends_with(suffix) ||
            (paper.track == "putme" &&
             name.find("-group" + std::to_string(paper.facultyGroupId) + "-") == std::string::npos))
            faults.push_back(name + ": the file name does not name the paper's " +
                             (paper.track == "putme" ? "group and year" : "year"));

        std::vector<int> keys;
        std::size_t theory = 0;
        for (std::size_t i = 0; i < paper.questions.size(); ++i) {
            const SeedQuestion& question = paper.questions[i];
            // Theory questions skip the option and stem checks but still count in the question
            // numbers shown.
            if (question.theory) {
                ++theory;
                continue;
            }
            const auto right = std::count_if(question.options.begin(), question.options.end(),
                                             [](const SeedOption& o) { return o.correct; });
            // Case counts for options: stress items differ only in which syllable is capitalised.
            std::set<std::string> texts;
            for (const SeedOption& option : question.options)
                texts.insert(option.text);
            if (question.options.size() != 4 || right != 1 || texts.size() != 4)
                faults.push_back(where(paper, i) +
                                 ": four distinct options with exactly one right");
            // Adds one entry per right option, so the list's size is the number of objective
            // questions when each has exactly one.
            for (std::size_t k = 0; k < question.options.size(); ++k)
                if (question.options[k].correct)
                    keys.push_back(static_cast<int>(k));
            // The track prefix lets two tracks share a stem.
            const std::string stem = paper.track + "|" + stemKey(question);
            if (const auto [at, added] = stems.emplace(stem, where(paper, i)); !added)
                faults.push_back(where(paper, i) + ": repeats the stem of " + at->second);
        }
        // Interim papers are excused from size and spread only; the checks above have already run.
        if (paper.interim)
            continue;
        if (const std::string fault = sizeFault(paper, keys.size(), theory); !fault.empty())
            faults.push_back(name + ": " + std::to_string(keys.size()) + " objective questions; " +
                             fault);
        if (const std::string fault = spreadFault(keys); !fault.empty())
            faults.push_back(name + ": " + fault);
    }
    return faults;
}
