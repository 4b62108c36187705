/*
 * Turns the argument vector into an Options value, or reports why it cannot. parseOptions walks
 * the arguments once from left to right and checks numbers as it meets them. Rules that involve a
 * required option, a pair of options or the bind address wait until the loop is over, so valid
 * options may come in any order. A refusal prints its reason and the usage to stderr and sets exit
 * code 2, while --help prints to stdout and sets 0. exitCode is written on those paths alone, so a
 * caller should read it only when nothing is returned.
 */
#include "options.h"

#include <arpa/inet.h>
#include <charconv>
#include <iostream>
#include <string_view>

#ifndef STUDYQUILL_SERVICE_SEED_DIR
// Fallback for builds that do not define the folder; being relative, it is resolved against the
// working directory of the process.
#define STUDYQUILL_SERVICE_SEED_DIR "seed"
#endif

namespace {
constexpr const char* kUsage =
    "usage: studyquill-service --port N --data-dir DIR [--cert FILE --key FILE]\n"
    "                          [--bind ADDRESS] [--seed-dir DIR] [--fast-hash]\n"
    "                          [--generate-bank N [--generate-subject ID]]\n"
    "  --port N        port on the loopback address; 0 picks a free one\n"
    "  --data-dir DIR  database, certificate, outbox.jsonl and logs.jsonl live here\n"
    "  --cert, --key   PEM certificate and key to serve instead of DIR/cert.pem, DIR/key.pem\n"
    "  --bind ADDRESS  a loopback address (default 127.0.0.1)\n"
    "  --seed-dir DIR  sample content loaded into a new database\n"
    "  --fast-hash     cheapest Argon2id settings, for tests only\n"
    "  --generate-bank N  add generated questions (templates, then synthetic items) until N\n"
    "                  exist, for benchmarks; they are filed under the years 1976-1999\n"
    "  --generate-subject ID  the generated items are all synthetic UTME items of that subject\n"
    "  --moderator-id ID  the forum account that may edit and delete every post (default 4)\n";

// The service carries sample accounts with published passwords; it must never be
// reachable from another machine.
bool isLoopback(const std::string& address) {
    in_addr v4{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    // Text that is not IPv4 must be the IPv6 address ::1 in some spelling. A host name such as
    // localhost parses as neither family and is refused.
    in6_addr v6{};
    return inet_pton(AF_INET6, address.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// from_chars stops at the first character that does not fit, so the comparison with the end
// rejects "80x", and empty text gives an error. 70000 parses but fails the range test; port has
// then already been overwritten, so its value means nothing after false.
bool parsePort(std::string_view text, int& port) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    return error == std::errc() && end == text.data() + text.size() && port >= 0 && port <= 65535;
}
} // namespace

std::optional<Options> parseOptions(int argc, char** argv, int& exitCode) {
    Options options;
    options.seedDir = STUDYQUILL_SERVICE_SEED_DIR;
    bool portGiven = false;
    const auto refuse = [&](const std::string& reason) -> std::optional<Options> {
        std::cerr << "studyquill-service: " << reason << "\n" << kUsage;
        exitCode = 2;
        return std::nullopt;
    };

    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help" || option == "-h") {
            std::cout << kUsage;
            exitCode = 0;
            return std::nullopt;
        }
        if (option == "--fast-hash") {
            options.fastHash = true;
            continue;
        }
        // The options without a value were handled above, so whatever gets here consumes the next
        // argument, even one that begins with dashes.
        if (i + 1 >= argc)
            return refuse("missing value after " + std::string(option));
        const std::string value = argv[++i];
        if (option == "--port") {
            if (!parsePort(value, options.port))
                return refuse("--port must be a number from 0 to 65535");
            portGiven = true;
        } else if (option == "--data-dir") {
            options.dataDir = value;
        } else if (option == "--cert") {
            options.certificateFile = value;
        } else if (option == "--key") {
            options.keyFile = value;
        } else if (option == "--bind") {
            options.bindAddress = value;
        } else if (option == "--seed-dir") {
            options.seedDir = value;
        } else if (option == "--generate-bank") {
            // The number goes straight into the option. Text too large for 64 bits comes back as
            // an error, while a value that merely exceeds the limit is caught by the range test.
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), options.generateBank);
            if (error != std::errc() || end != value.data() + value.size() ||
                options.generateBank < 0 || options.generateBank > 10'000'000)
                return refuse("--generate-bank must be a number from 0 to 10000000");
        } else if (option == "--moderator-id") {
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), options.moderatorId);
            if (error != std::errc() || end != value.data() + value.size() ||
                options.moderatorId <= 0)
                return refuse("--moderator-id must be a user id");
        } else if (option == "--generate-subject") {
            // Parsed into a local because from_chars needs a plain integer and generateSubject is
            // optional; it stays empty unless the option is given.
            std::int64_t subject = 0;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), subject);
            if (error != std::errc() || end != value.data() + value.size() || subject <= 0)
                return refuse("--generate-subject must be a subject id");
            options.generateSubject = subject;
        } else {
            return refuse("unknown option " + std::string(option));
        }
    }

    // A flag is needed because 0 is both the default and a valid request for a free port.
    if (!portGiven)
        return refuse("--port is required");
    if (options.dataDir.empty())
        return refuse("--data-dir is required");
    // The two sides differ exactly when one file is given without the other. Both empty is fine
    // and selects the files in the data directory.
    if (options.certificateFile.empty() != options.keyFile.empty())
        return refuse("--cert and --key go together");
    if (!isLoopback(options.bindAddress))
        return refuse("--bind accepts loopback addresses only");
    return options;
}
