// The command line reaches the application as UTF-8 arguments, without the program's name.
#include "check.h"
#include "host/win32/command_line.h"
#include "host/win32/project.h"

using Arguments = std::vector<std::string>;

// The program's name is dropped in each row, so a bare program name gives an empty list. An
// argument with an unpaired surrogate becomes an empty string but keeps its place: the row with
// "ok" and "next" still expects three arguments.
TEST_CASE(arguments, splitAndConvertedToUtf8) {
    struct Case {
        const char* name;
        const wchar_t* commandLine;
        Arguments expected;
    };
    const Case cases[] = {
        {"none", L"studyquill.exe", {}},
        {"two, one with a non-ASCII letter",
         L"studyquill.exe --theme Ad\u00e9\u1ecdl\u00e1",
         {"--theme", "Ad\xc3\xa9\xe1\xbb\x8dl\xc3\xa1"}},
        {"quoted program path and argument",
         L"\"C:\\Program Files\\Studyquill\\studyquill.exe\" \"two words\" x",
         {"two words", "x"}},
        {"empty quoted argument", L"studyquill.exe \"\" last", {"", "last"}},
        {"escaped quote", L"studyquill.exe say\\\"hi", {"say\"hi"}},
        {"outside the basic plane", L"studyquill.exe \U0001F4DA", {"\xf0\x9f\x93\x9a"}},
        {"a lone high surrogate", L"studyquill.exe ok bad\xd800 next", {"ok", "", "next"}},
        {"a lone low surrogate", L"studyquill.exe \xdc00", {""}},
    };
    for (const Case& c : cases) {
        check::Row row(c.name);
        CHECK_EQ(win32::argumentsFromCommandLine(c.commandLine), c.expected);
    }
}

TEST_CASE(arguments, utf8Conversion) {
    CHECK_EQ(win32::utf8FromUtf16(L""), std::string());
    CHECK_EQ(win32::utf8FromUtf16(L"\u00f8"), std::string("\xc3\xb8"));
    // The explicit length of 3 carries the embedded null character; without it both strings would
    // end after "a".
    CHECK_EQ(win32::utf8FromUtf16(std::wstring(L"a\0b", 3)), std::string("a\0b", 3));
    // The two halves of a surrogate pair join into one character of four UTF-8 bytes. The same
    // halves in reverse order, below, are invalid and give an empty string for the whole text.
    CHECK_EQ(win32::utf8FromUtf16(L"\xd83d\xdcda"), std::string("\xf0\x9f\x93\x9a"));
    CHECK_EQ(win32::utf8FromUtf16(L"\xdcda\xd83d"), std::string());
}

TEST_CASE(arguments, projectRecordFromTheDataFolder) {
    const win32::Project project = win32::Project::fromDataFolder(L"data", {"a", "b"});
    CHECK_EQ(project.assetsPath, std::wstring(L"data\\assets"));
    CHECK_EQ(project.icuDataPath, std::wstring(L"data\\icudtl.dat"));
    CHECK_EQ(project.libraryPath, std::wstring(L"data\\app.so"));
    CHECK_EQ(project.entryPoint, std::string());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    CHECK_EQ(project.arguments, (Arguments{"a", "b"}));
}
