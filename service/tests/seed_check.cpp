// The seed check. `seed_check SEED_DIR` reads every practice paper as the service does (so every
// rule the loader enforces applies) and reviews the whole seed; it prints each fault and fails
// when there is one. `seed_check --self-test` shows on small broken papers that the rules catch
// what they are meant to catch.
#include "seed_papers.h"
#include "seed_review.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace {
using nlohmann::json;

// An exception while loading is printed and ends the run before any review. Faults found by
// reviewPapers are all printed, followed by the totals.
int checkSeed(const std::filesystem::path& seedDir) {
    std::vector<SeedPaper> papers;
    try {
        papers = readPapers(seedDir, readCatalogue(seedDir));
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    const std::vector<std::string> faults = reviewPapers(papers);
    for (const std::string& fault : faults)
        std::cerr << fault << '\n';
    std::size_t questions = 0;
    for (const SeedPaper& paper : papers)
        questions += paper.questions.size();
    std::cout << papers.size() << " papers, " << questions << " questions, " << faults.size()
              << " faults\n";
    // A seed without papers fails as well, even though it has no faults to print.
    return papers.empty() || !faults.empty() ? 1 : 0;
}

// The right value is a zero-based position in the options, so 2 marks "6 m/s". It is stored
// unchecked, which lets the tests write bad keys.
json question(int right, const std::string& text) {
    return {{"topic", "Motion"},
            {"text", text},
            {"options", {"2 m/s", "4 m/s", "6 m/s", "8 m/s"}},
            {"right", right},
            {"explanation", "Speed is distance over time."}};
}

// A Physics paper of `count` questions keyed A, B, C, D in turn.
json physicsPaper(int count, const std::string& stem = "Find the speed, case ") {
    json paper = {
        {"track", "utme"}, {"subject_id", 3}, {"year", 2024}, {"questions", json::array()}};
    // Forty questions give each letter 10 keys, inside the spread rule's limits, and the number at
    // the end of each stem keeps the stems distinct.
    for (int i = 0; i < count; ++i)
        paper["questions"].push_back(question(i % 4, stem + std::to_string(i + 1)));
    return paper;
}

// Supplies what readPaper needs, a folder for paper files and a catalogue, and deletes the folder
// when it goes out of scope.
struct Fixture {
    std::filesystem::path dir;
    SeedCatalogue catalogue;
    Fixture() {
        // The process id keeps two self-tests running at once out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("seed-check-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "images" / "utme");
        std::ofstream(dir / "images" / "utme" / "graph.svg") << "<svg/>";
        // Subject 99 must stay out of this set, because the unknown-subject case relies on it.
        catalogue.subjectIds = {3, 5, 8, 12};
        catalogue.facultyGroupIds = {1};
        catalogue.imagesDir = dir / "images";
    }
    ~Fixture() { std::filesystem::remove_all(dir); }
    std::filesystem::path write(const std::string& name, const json& paper) const {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned. An existing file of that name is replaced, which lets the
        // cases reuse one name.
        std::ofstream(dir / name) << paper.dump(2);
        return dir / name;
    }
};

// Runs the loader on broken papers first, then on a sound one, and finally gives loaded papers to
// reviewPapers for the rules that span a paper or the whole seed.
int selfTest() {
    Fixture fixture;
    int failures = 0;
    // Counts a failure and carries on, so one run shows every expectation that does not hold.
    const auto expect = [&failures](bool ok, const std::string& what) {
        if (!ok) {
            std::cerr << "FAIL: " << what << '\n';
            ++failures;
        }
    };

    // Papers the loader refuses, each with the second question broken.
    struct Broken {
        const char* name;
        std::function<void(json&)> breakIt;
        // Part of the expected message; matching it shows that the intended rule refused the paper
        // and not some other one.
        const char* reason;
    };
    // Some values sit just past a rule's edge: key 4 is the first one out of range, and the
    // repeated option has two spaces, so an exact comparison with "2 m/s" would miss it.
    const std::vector<Broken> broken = {
        {"three options", [](json& q) { q["options"].erase(3); }, "exactly four options"},
        {"key out of range", [](json& q) { q["right"] = 4; }, "'right' must be 0 to 3"},
        {"repeated option", [](json& q) { q["options"][2] = "2  m/s"; }, "repeats another"},
        {"no explanation", [](json& q) { q.erase("explanation"); }, "'explanation'"},
        {"emphasis in Physics", [](json& q) { q["text"] = "Which is %%fastest%%?"; },
         "emphasis marks"},
        {"LaTeX in a sentence line", [](json& q) { q["text"] = "Find \\mathrm{v} now"; },
         "shown as typed"},
        {"dropped command", [](json& q) { q["text"] = "Solve\\nx^{2} \\; = 4"; },
         "does not survive"},
        {"missing picture", [](json& q) { q["image"] = "nowhere.svg"; }, "does not exist"},
        {"picture path", [](json& q) { q["image"] = "../graph.svg"; }, "not a plain file name"},
        {"table below",
         [](json& q) {
             // The explicit json::array calls matter: in plain braces, two pairs that each start
             // with a string would become a JSON object instead of rows.
             q["table"] = json::array({json::array({"t/s", "v"}), json::array({"1", "2"})});
             q["text"] = "Use the table below.";
         },
         "shown above"},
    };
    // Each case starts from a fresh paper, so breakages do not add up. Index 1 is the question
    // that messages call "question 2".
    for (const Broken& each : broken) {
        json paper = physicsPaper(3);
        each.breakIt(paper["questions"][1]);
        const auto file = fixture.write("physics-2024.json", paper);
        try {
            readPaper(file, "utme", fixture.catalogue);
            // Reached only when readPaper did not throw, which is itself the failure.
            expect(false, std::string(each.name) + ": accepted");
        } catch (const std::exception& error) {
            const std::string message = error.what();
            expect(message.find("physics-2024.json") != std::string::npos &&
                       message.find("question 2") != std::string::npos &&
                       message.find(each.reason) != std::string::npos,
                   std::string(each.name) + ": " + message);
        }
    }

    // Paper-level faults and a sound paper.
    {
        json theoryInUtme = physicsPaper(2);
        theoryInUtme["theory"] = {
            {{"topic", "Motion"}, {"text", "Define speed."}, {"answer", "…"}}};
        json unknownSubject = physicsPaper(2);
        unknownSubject["subject_id"] = 99;
        // The paper says waec while readPaper is told utme below, so the two disagree.
        json wrongFolder = physicsPaper(2);
        wrongFolder["track"] = "waec";
        json latexInEconomics = physicsPaper(2);
        latexInEconomics["subject_id"] = 5;
        // There is no backslash command here; the subscript braces alone are expected to be
        // refused.
        latexInEconomics["questions"][1]["text"] =
            "A price rises from P_{1} to P_{2}. The change is";
        json emphasisInEnglish = physicsPaper(2);
        emphasisInEnglish["subject_id"] = 8;
        // Two marked words, to go past the limit of one pair.
        emphasisInEnglish["questions"][1]["text"] = "Choose %%one%% and %%two%%";
        json earlyYear = physicsPaper(2);
        earlyYear["year"] = 1990;
        for (const auto& [paper, reason] :
             std::vector<std::pair<json, std::string>>{{theoryInUtme, "WAEC papers only"},
                                                       {unknownSubject, "unknown subject"},
                                                       {wrongFolder, "its folder"},
                                                       {latexInEconomics, "shown as typed"},
                                                       {emphasisInEnglish, "one '%%' pair"},
                                                       {earlyYear, "from 2000 on"}}) {
            try {
                readPaper(fixture.write("physics-2024.json", paper), "utme", fixture.catalogue);
                expect(false, reason + ": accepted");
            } catch (const std::exception& error) {
                // Only the reason is looked for, since some of these faults belong to the paper
                // and have no question number.
                expect(std::string(error.what()).find(reason) != std::string::npos, error.what());
            }
        }
        // Forty is the size the review wants for this subject. The edits below leave the keys
        // alone, so the spread stays even.
        json sound = physicsPaper(40);
        sound["questions"][0]["image"] = "graph.svg";
        // The doubled backslashes put a backslash and an n into the text, not a line break.
        sound["questions"][1]["text"] = "Given\\nv = u + at\\nfind v when u = 0, a = 2 and t = 3.";
        sound["questions"][2]["options"][1] = "\\u20a6400"; // escapes are decoded when shown
        const SeedPaper paper =
            readPaper(fixture.write("physics-2024.json", sound), "utme", fixture.catalogue);
        // Question 1 is keyed 0, so option 0 must be the correct one and carry the explanation as
        // its description.
        expect(paper.questions.size() == 40 && paper.questions[0].options[0].correct &&
                   paper.questions[0].options[0].description,
               "a sound paper is read with its key and explanation");
        expect(reviewPapers({paper}).empty(), "a sound full paper passes the review");

        // Whole-seed faults.
        const auto faultsOf = [&](const std::vector<json>& papers,
                                  const std::vector<std::string>& names) {
            // Papers are reviewed in the order given, so the earlier one counts as the original
            // and the later one is reported.
            std::vector<SeedPaper> read;
            for (std::size_t i = 0; i < papers.size(); ++i)
                read.push_back(
                    readPaper(fixture.write(names[i], papers[i]), "utme", fixture.catalogue));
            std::string all;
            for (const std::string& fault : reviewPapers(read))
                all += fault + '\n';
            return all;
        };
        // Keeps 40 questions so that the size rule stays quiet and the key spread is what fails.
        json allA = physicsPaper(40);
        for (auto& q : allA["questions"])
            q["right"] = 0;
        // Compared with the sound paper, question 1 differs by its picture and question 2 by its
        // text. Question 3 differs only in an option, which is not part of the stem, so it is the
        // first repeat.
        json otherYear = physicsPaper(40);
        otherYear["year"] = 2025;
        const std::vector<std::pair<std::string, std::string>> cases = {
            {faultsOf({physicsPaper(39)}, {"physics-2024.json"}), "has 40 questions"},
            {faultsOf({allA}, {"physics-2024.json"}), "the key is A for 40 of 40"},
            {faultsOf({sound, otherYear}, {"physics-2024.json", "physics-2025.json"}),
             "physics-2025.json question 3: repeats the stem of physics-2024.json question 3"},
            {faultsOf({sound, sound}, {"physics-2024.json", "physics-b-2024.json"}),
             "the same paper as"},
            {faultsOf({sound}, {"physics.json"}), "does not name the paper's year"},
        };
        // Other faults may appear beside the wanted one: the sound paper read twice also repeats
        // all its stems.
        for (const auto& [faults, wanted] : cases)
            expect(faults.find(wanted) != std::string::npos, wanted + " in:\n" + faults);
    }
    std::cout << (failures == 0 ? "all rules hold\n" : "rules broken\n");
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // Tested before the general case, which would take the flag for a directory name.
    if (argc == 2 && std::string(argv[1]) == "--self-test")
        return selfTest();
    if (argc == 2)
        return checkSeed(argv[1]);
    std::cerr << "usage: seed_check SEED_DIR | seed_check --self-test\n";
    // Wrong usage gives 2, which keeps it apart from the 1 that stands for faults or failed
    // expectations.
    return 2;
}
