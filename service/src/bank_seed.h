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

// Loads the bank content of `seedDir/banks` (subjects, institutions with their faculty groups
// and faculties, hand-written questions and question templates) when the service holds no
// subject yet, in one transaction. A malformed file stops the start with its name.
void seedBanksIfEmpty(Store& store, const std::filesystem::path& seedDir);

// Adds synthetic UTME questions (four options each, one right) until the service holds
// `count` of them, for benchmarks. Needs the seeded subjects.
void generateBank(Store& store, std::int64_t count);
