#pragma once

#include "bank_seed.h"

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// The practice papers of the seed: one JSON file per paper under banks/papers/<track>/, read
// and checked question by question before anything is stored.
struct SeedPaper {
    std::filesystem::path file;
    std::string track;
    std::int64_t subjectId = 0; // 0 for a post-UTME paper, whose questions name their subjects
    std::int64_t year = 0;
    std::int64_t facultyGroupId = 0; // post-UTME only
    // A stand-in paper kept until the full paper of its subject arrives; exempt from the size
    // and key-spread rules of full papers.
    bool interim = false;
    std::vector<SeedQuestion> questions; // objective questions, then theory questions
};

// What a paper may refer to: the seeded subjects and faculty groups, the picture folders.
struct SeedCatalogue {
    std::set<std::int64_t> subjectIds;
    std::set<std::int64_t> facultyGroupIds;
    std::filesystem::path imagesDir; // holds utme/, waec/, putme/
};

// The subjects and faculty groups of `seedDir/banks` and the picture folder `seedDir/images`.
SeedCatalogue readCatalogue(const std::filesystem::path& seedDir);

// One paper. Throws std::runtime_error naming the file, and the question by number and the
// start of its text, when the paper breaks a rule the application relies on.
SeedPaper readPaper(const std::filesystem::path& file, const std::string& track,
                    const SeedCatalogue& catalogue);

// Every paper of `seedDir/banks/papers`, tracks in order, files in name order.
std::vector<SeedPaper> readPapers(const std::filesystem::path& seedDir,
                                  const SeedCatalogue& catalogue);

// The first markup fault of a text shown in a subject, or an empty text: emphasis marks outside
// the subjects that render them, unpaired marks, LaTeX where no formula is typeset and formula
// commands the renderer drops.
std::string markupFault(const std::string& text, std::int64_t subjectId);

// Subjects whose formula lines are typeset, and subjects whose emphasis marks are rendered.
bool isFormulaSubject(std::int64_t subjectId);
bool isEmphasisSubject(std::int64_t subjectId);
