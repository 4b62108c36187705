/*
 * Runs the host from start to exit code: console first, so that later failure messages have
 * somewhere to go, then COM, the window and the message loop.
 */
#include "host/win32/host_entry.h"

#include "host/win32/command_line.h"
#include "host/win32/console.h"
#include "host/win32/embedding.h"
#include "host/win32/host_window.h"
#include "host/win32/win32_api.h"

#include <cstdlib>

namespace win32 {
namespace {

// COM for this thread as a single-threaded apartment, for as long as the host runs.
class ComApartment {
public:
    // Only a successful initialization may be balanced by CoUninitialize, so the outcome is
    // remembered; copying is barred because a copy would uninitialize twice.
    ComApartment() : m_initialized(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment() {
        if (m_initialized)
            CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool m_initialized;
};

} // namespace

int Embedding::runMessageLoop() {
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 on an error; comparing with > 0 ends the loop on
    // both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return EXIT_SUCCESS;
}

int runHost(Embedding& embedding, std::span<const PluginEntry> plugins) {
    attachDiagnosticConsole(embedding);
    // Declared before the window so that it is destroyed after it, keeping COM available while the
    // window and engine are torn down.
    ComApartment com;
    HostWindow window(embedding, Project::fromDataFolder(L"data", commandLineArguments()), plugins);
    if (!window.create(L"studyquill", {10, 10}, {1280, 720}))
        return EXIT_FAILURE;
    window.setQuitOnClose(true);
    return embedding.runMessageLoop();
}

} // namespace win32
