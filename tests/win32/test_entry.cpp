// The whole host program over the stub engine, started as a child process with a real command
// line: what reaches the engine, the first frame, the exit codes.
#include "check.h"

#include <string>
#include <windows.h>

namespace {

// The initial exit code matches neither 0 nor 1, the codes the tests expect, so a child that never
// started fails the comparison.
struct Child {
    DWORD exitCode = 0xffffffff;
    std::string output;
    std::string error;
};

// ReadFile stops succeeding once the last write handle of the pipe is closed and the data is used
// up; that ends the loop.
std::string readAll(HANDLE pipe) {
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
    return text;
}

// Runs this program as the host with `arguments` appended to its command line.
Child runHost(const std::wstring& arguments, const wchar_t* mode) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    // The quotes keep a path with spaces in one piece. Nothing is put between it and the
    // arguments, so callers begin theirs with a space.
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\"" + arguments;

    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE outRead, outWrite, errRead, errWrite;
    CreatePipe(&outRead, &outWrite, &inherit, 0);
    CreatePipe(&errRead, &errWrite, &inherit, 0);
    // Both ends of each pipe are created inheritable. The child needs only the write ends, so the
    // read ends are taken out of inheritance.
    SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = outWrite;
    startup.hStdError = errWrite;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    // The child gets a copy of the environment when it is created, so the variable is needed only
    // around CreateProcessW and is removed right after.
    SetEnvironmentVariableW(L"STUDYQUILL_WIN32_CHILD", mode);
    PROCESS_INFORMATION process{};
    Child child;
    // CreateProcessW may write to the command line buffer, so it gets the string's own writable
    // data.
    const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableW(L"STUDYQUILL_WIN32_CHILD", nullptr);
    // The parent must give up its copies of the write ends before reading; otherwise the pipes
    // would never report their end and readAll would hang.
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    if (started) {
        child.output = readAll(outRead);
        child.error = readAll(errRead);
        // Waits at most 30 seconds. A process still running then yields the code STILL_ACTIVE
        // (259), which matches no expected code.
        WaitForSingleObject(process.hProcess, 30000);
        GetExitCodeProcess(process.hProcess, &child.exitCode);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    CloseHandle(outRead);
    CloseHandle(errRead);
    return child;
}

std::vector<std::string> argumentLines(const std::string& output) {
    std::vector<std::string> lines;
    size_t at = 0;
    while ((at = output.find("argument:", at)) != std::string::npos) {
        // A console program in text mode ends lines with "\r\n", so a "\r" before the line break
        // is cut: "argument: 78\r\n" gives "argument: 78". Without a final line break, the rest of
        // the output is taken and the search ends.
        size_t end = output.find('\n', at);
        const size_t lineEnd =
            end != std::string::npos && end > at && output[end - 1] == '\r' ? end - 1 : end;
        lines.push_back(output.substr(at, lineEnd - at));
        at = end;
    }
    return lines;
}

} // namespace

TEST_CASE(entry, argumentsReachTheEngineAsUtf8) {
    struct Case {
        const char* name;
        std::wstring arguments;
        std::vector<std::string> expected; // bytes in hex, as the child prints them
    };
    const Case cases[] = {
        {"two, one with a non-ASCII letter",
         L" \u1ecdm\u1ecd \"second one\"",
         {"argument: e1 bb 8d 6d e1 bb 8d", "argument: 73 65 63 6f 6e 64 20 6f 6e 65"}},
        {"none", L"", {}},
    };
    for (const Case& c : cases) {
        check::Row row(c.name);
        const Child child = runHost(c.arguments, L"run");
        CHECK_EQ(child.exitCode, DWORD{0});
        CHECK_EQ(argumentLines(child.output), c.expected);
        CHECK(child.output.find("shown at first frame: yes") != std::string::npos);
    }
}

TEST_CASE(entry, engineThatCannotStartEndsWithCode1) {
    const Child child = runHost(L" x", L"no-controller");
    CHECK_EQ(child.exitCode, DWORD{1});
    CHECK(child.error.find("Failed to create view controller.") != std::string::npos);
    // The frame message is printed from the message loop, so its absence shows that the host gave
    // up before running the loop.
    CHECK(child.output.find("shown at first frame") == std::string::npos);
}
