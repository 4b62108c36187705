/*
 * Gives test files the macros that register a case and check values, and the functions that turn
 * values into text for failure messages. TEST_CASE adds a case to the shared list during static
 * initialisation, before main asks for a run. The checks report through fail and return normally,
 * so later statements must cope with a condition that did not hold.
 */
#pragma once
// A small test runner for the Windows layer: it is cross-compiled with mingw-w64 and run under
// Wine, where no test framework of the Linux build is available.
#include <sstream>
#include <string>
#include <vector>

namespace check {

struct Case {
    const char* group;
    const char* name;
    void (*run)();
};

std::vector<Case>& cases();
void fail(const std::string& what, const char* file, int line);
std::string show(const std::string& text);
std::string show(const std::wstring& text);

template <class T> std::string show(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Elements go through show again, so strings in a vector appear quoted and escaped, as in {"a",
// "b"}.
template <class T> std::string show(const std::vector<T>& values) {
    std::string out = "{";
    for (size_t i = 0; i < values.size(); ++i)
        out += (i ? ", " : "") + show(values[i]);
    return out + "}";
}

template <class A, class B>
void equal(const A& actual, const B& expected, const char* text, const char* file, int line) {
    if (!(actual == expected))
        fail(std::string(text) + ": got " + show(actual) + ", expected " + show(expected), file,
             line);
}

// Only the pointers are stored, so both names must last for the whole run; the macro passes string
// literals.
struct Registration {
    Registration(const char* group, const char* name, void (*run)()) {
        cases().push_back({group, name, run});
    }
};

// The row of a table being checked, named in failures.
struct Row {
    // Needs a named variable: a temporary would be destroyed at the end of its statement, before
    // the checks it should label.
    explicit Row(std::string name);
    ~Row();
};

} // namespace check

// The do-while makes the macro a single statement, so it can stand in an if without braces.
#define CHECK(condition)                                                                           \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::check::fail(#condition, __FILE__, __LINE__);                                         \
    } while (0)
#define CHECK_EQ(actual, expected)                                                                 \
    ::check::equal((actual), (expected), #actual " == " #expected, __FILE__, __LINE__)
// TEST_CASE(arguments, utf8Conversion) declares arguments_utf8Conversion, registers it under both
// names and ends with the function's header, so the braces after the macro become its body.
#define TEST_CASE(group, name)                                                                     \
    static void group##_##name();                                                                  \
    static const ::check::Registration group##_##name##_registration(#group, #name,                \
                                                                     &group##_##name);             \
    static void group##_##name()
