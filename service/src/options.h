#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct Options {
    int port = 0;
    std::filesystem::path dataDir;
    std::filesystem::path certificateFile; // empty: DIR/cert.pem, created when missing
    std::filesystem::path keyFile;         // empty: DIR/key.pem, created when missing
    std::string bindAddress = "127.0.0.1";
    std::filesystem::path seedDir;
    bool fastHash = false;
    std::int64_t generateBank = 0;               // generated questions wanted, for benchmarks
    std::optional<std::int64_t> generateSubject; // all of them in this subject
    std::int64_t moderatorId = 4; // the forum account that may edit and delete every post
};

// Reads the command line. On a mistake, or for --help, returns nothing after printing the
// reason and the usage; `exitCode` tells what the process should exit with.
std::optional<Options> parseOptions(int argc, char** argv, int& exitCode);
