// The host program over the stub engine: runHost with its console, COM, command line, window
// and message loop. It prints the arguments the engine was given; once the loop runs, the stub
// draws the first frame and the window is closed, as a user closes it.
#include "host/win32/host_entry.h"
#include "stub_embedding.h"

#include <cstdio>
#include <cstring>

namespace {

stub::Embedding* g_engine = nullptr;

class PrintingEmbedding : public stub::Embedding {
public:
    using stub::Embedding::Embedding;
    std::unique_ptr<win32::ViewController>
    createViewController(int width, int height, const win32::Project& project) override {
        for (const std::string& argument : project.arguments) {
            std::printf("argument:");
            for (const unsigned char c : argument)
                std::printf(" %02x", c);
            std::printf("\n");
        }
        std::fflush(stdout);
        return stub::Embedding::createViewController(width, height, project);
    }
};

void CALLBACK firstFrameThenClose(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    HWND window = FindWindowW(L"STUDYQUILL_HOST_WINDOW", nullptr);
    const bool hiddenBefore = window && !IsWindowVisible(window);
    g_engine->drawFrame();
    std::printf("shown at first frame: %s\n",
                hiddenBefore && IsWindowVisible(window) ? "yes" : "no");
    std::fflush(stdout);
    PostMessageW(window, WM_CLOSE, 0, 0);
}

} // namespace

int runChildHost(const char* mode) {
    const stub::Failure failure =
        std::strcmp(mode, "no-controller") == 0 ? stub::Failure::NoController : stub::Failure::None;
    PrintingEmbedding embedding(96, failure);
    g_engine = &embedding;
    SetTimer(nullptr, 0, 10, &firstFrameThenClose);
    return win32::runHost(embedding, stub::recordingPlugins());
}
