#pragma once

#include "host/win32/embedding.h"
#include "host/win32/plugins.h"
#include "host/win32/project.h"
#include "host/win32/win32_window.h"

#include <memory>
#include <vector>

namespace win32 {

// The main window: the engine's view as its content, the plug-ins registered, and shown only
// once the application has drawn its first frame.
class HostWindow : public Win32Window {
public:
    HostWindow(Embedding& embedding, Project project, std::span<const PluginEntry> plugins);
    ~HostWindow() override;

protected:
    LRESULT messageHandler(HWND window, UINT message, WPARAM wparam,
                           LPARAM lparam) noexcept override;
    bool onCreate() override;
    void onDestroy() override;
    unsigned monitorDpi(HMONITOR monitor) override;

private:
    Embedding& m_embedding;
    Project m_project;
    std::vector<PluginEntry> m_plugins;
    std::unique_ptr<ViewController> m_controller;
};

} // namespace win32
