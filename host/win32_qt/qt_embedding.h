#pragma once

#include "host/win32/embedding.h"
#include "host/win32/plugins.h"

#include <QApplication>
#include <memory>
#include <vector>

namespace host {

// Qt as the engine of the host window: the application library loaded from the project's
// library path, one QQmlEngine, and a native Qt window as the view that the application's window
// goes into.
class QtEmbedding : public win32::Embedding {
public:
    // The application object is made with the first view, after the host's console and COM.
    QtEmbedding(int& argc, char** argv);
    ~QtEmbedding() override;

    std::unique_ptr<win32::ViewController>
    createViewController(int width, int height, const win32::Project& project) override;
    unsigned monitorDpi(HMONITOR monitor) override;
    // Qt writes through the C runtime's streams, which the host reopened.
    void resyncOutputStreams() override {}
    // Qt's loop dispatches the same thread's messages and ends on the quit message; its exit
    // code carries a refused start-up (1).
    int runMessageLoop() override;

    // The host's plug-ins in their order, each registering through the engine's registrar.
    static std::vector<win32::PluginEntry> plugins();

private:
    int& m_argc;
    char** m_argv;
    std::unique_ptr<QApplication> m_application;
};

} // namespace host
