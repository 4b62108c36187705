#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class Connection;
class Store;

// One question of the seed content, before it is stored.
struct SeedOption {
    std::string text;
    bool correct = false;
    std::optional<std::string> description;
};

struct SeedQuestion {
    std::string track = "utme";
    bool theory = false;
    std::int64_t subjectId = 0;
    std::int64_t year = 0;
    std::optional<std::int64_t> facultyGroupId;
    std::optional<std::int64_t> institutionId;
    std::string topic;
    std::string article;
    std::string text;
    std::optional<std::string> table; // JSON text of an array of rows
    std::optional<std::string> image;
    std::optional<std::string> answer;
    std::optional<std::string> answerImage;
    std::vector<SeedOption> options;
};

void insertSeedQuestion(Connection& db, const SeedQuestion& question, const std::string& now,
                        bool generated = false);

// Seeds the banks of `seedDir/banks`: subjects and institutions (with their faculty groups and
// faculties) into a service that holds none, and the practice papers of banks/papers/. Every
// paper is checked first; a faulty one stops the start with its file and question. When the
// papers differ from those recorded in `stampFile`, the seeded questions are replaced by them
// (generated ones stay). One transaction.
void seedBanks(Store& store, const std::filesystem::path& seedDir,
               const std::filesystem::path& stampFile);

// Adds generated questions until the service holds `count` of them, for benchmarks: first the
// expanded question templates of `templatesDir`, then synthetic arithmetic items. All are
// marked generated and filed under the years 1976-1999, which no practice paper uses. Needs
// the seeded subjects. With `onlySubject`, every generated item is a synthetic UTME item of that
// subject (a whole-bank download of one large subject).
void generateBank(Store& store, std::int64_t count, const std::filesystem::path& templatesDir,
                  std::optional<std::int64_t> onlySubject = std::nullopt);
