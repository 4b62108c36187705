#include "host/win32/console.h"

#include "host/win32/embedding.h"

#include <cstdio>
#include <io.h>
#include <iostream>
#include <windows.h>

namespace win32 {
namespace {

// A stream that goes nowhere: not redirected by whoever started the program.
bool unconnected(DWORD standardHandle) {
    const HANDLE handle = GetStdHandle(standardHandle);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE;
}

void reopenOnConsole(bool output, bool error, Embedding& embedding) {
    FILE* unused = nullptr;
    if (output && freopen_s(&unused, "CONOUT$", "w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (error && freopen_s(&unused, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
    embedding.resyncOutputStreams();
}

} // namespace

bool openConsole(Embedding& embedding) {
    if (!AllocConsole())
        return false;
    reopenOnConsole(true, true, embedding);
    return true;
}

void attachDiagnosticConsole(Embedding& embedding) {
    // Asked before attaching: a stream the parent redirected to a file or a pipe stays there.
    const bool output = unconnected(STD_OUTPUT_HANDLE);
    const bool error = unconnected(STD_ERROR_HANDLE);
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        // A GUI program's streams are not connected to the console it attached to.
        if (output || error)
            reopenOnConsole(output, error, embedding);
        return;
    }
    if (IsDebuggerPresent())
        openConsole(embedding);
}

} // namespace win32
