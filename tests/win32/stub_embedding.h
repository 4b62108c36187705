#pragma once
// The engine for tests of the Windows layer: Qt is not available to the cross build, so a plain
// child window stands in for the engine's view, and frames are drawn when a test says so.
#include "host/win32/embedding.h"
#include "host/win32/plugins.h"

#include <string>
#include <vector>

namespace stub {

struct EngineLog {
    std::vector<std::string> registrarNames;
    std::vector<UINT> topLevelMessages;
    int createdControllers = 0;
    int destroyedControllers = 0;
    int redrawRequests = 0;
    int fontReloads = 0;
    int resyncs = 0;
    int viewWidth = 0;
    int viewHeight = 0;
    win32::Project project;
};

enum class Failure { None, NoController, NoEngine, NoView };

class Controller;

class Embedding : public win32::Embedding {
public:
    // dpi 0: the monitor's own, as the system reports it.
    explicit Embedding(unsigned dpi = 0, Failure failure = Failure::None)
        : m_dpi(dpi), m_failure(failure) {}

    std::unique_ptr<win32::ViewController>
    createViewController(int width, int height, const win32::Project& project) override;
    unsigned monitorDpi(HMONITOR monitor) override;
    void resyncOutputStreams() override { ++log.resyncs; }

    // Draws a frame in the last view created.
    void drawFrame();
    // A message the engine takes for itself, answering `result`.
    void consume(UINT message, LRESULT result) {
        m_consumed = message;
        m_consumedResult = result;
    }

    EngineLog log;
    HWND lastView = nullptr;

private:
    friend class Controller;
    unsigned m_dpi;
    Failure m_failure;
    Controller* m_last = nullptr;
    UINT m_consumed = 0;
    LRESULT m_consumedResult = 0;
};

// Registers a plug-in by remembering which registrar it was given.
struct RegistrationLog {
    std::vector<std::pair<std::string, bool>> calls; // name, had a registrar
};
RegistrationLog& registrations();
std::vector<win32::PluginEntry> recordingPlugins();

} // namespace stub
