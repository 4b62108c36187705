#pragma once

#include <filesystem>

class Connection;
class PasswordHasher;

// Writes the sample content of a new database from the seed folder: users.json,
// versions.json, configs.json, infos.json and forum.json. A missing file adds nothing of its kind;
// a malformed one stops the start with an exception naming it.
void loadSeed(const std::filesystem::path& seedDir, Connection& db, PasswordHasher& hasher);
