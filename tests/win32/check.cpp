/*
 * Keeps the registered cases, counts failed checks and runs the cases in the order of
 * registration. A failed check is printed at once, after the names of the rows open at that
 * moment, and the case carries on. runAll judges a case by whether the failure count grew while it
 * ran. The count and the row stack are plain globals without a lock, so checks belong on one
 * thread.
 */
#include "check.h"

#include <cstdio>
#include <cstring>

namespace check {
namespace {

int g_failures = 0;
std::vector<std::string> g_rows;

} // namespace

// The list is built on the first call, so static registrations in other source files can use it
// whatever order they are initialised in.
std::vector<Case>& cases() {
    static std::vector<Case> all;
    return all;
}

Row::Row(std::string name) {
    g_rows.push_back(std::move(name));
}

Row::~Row() {
    g_rows.pop_back();
}

void fail(const std::string& what, const char* file, int line) {
    ++g_failures;
    std::string row;
    for (const std::string& name : g_rows)
        row += " [" + name + "]";
    std::printf("  FAIL%s %s (%s:%d)\n", row.c_str(), what.c_str(), file, line);
}

std::string show(const std::string& text) {
    std::string out = "\"";
    // The unsigned type keeps a byte such as 0xc3 from turning negative and printing as ffffffc3.
    for (const unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    return out + "\"";
}

std::string show(const std::wstring& text) {
    std::string out = "L\"";
    for (const wchar_t c : text) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char escaped[12];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        }
    }
    return out + "\"";
}

int runAll(const char* onlyGroup) {
    int passed = 0;
    int failed = 0;
    for (const Case& testCase : cases()) {
        if (onlyGroup && std::strcmp(onlyGroup, testCase.group) != 0)
            continue;
        const int before = g_failures;
        testCase.run();
        const bool ok = g_failures == before;
        std::printf("%s %s.%s\n", ok ? "PASS" : "FAIL", testCase.group, testCase.name);
        (ok ? passed : failed) += 1;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    // A run in which no case passed also returns 1, so a misspelt group name does not count as
    // success.
    return failed == 0 && passed > 0 ? 0 : 1;
}

} // namespace check
