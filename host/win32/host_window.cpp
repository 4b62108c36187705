/*
 * Ties the engine's view to the life of a top-level window. Creating the window builds the
 * controller, registers the plug-ins and embeds the view; destroying it releases the controller
 * before the base class cleans up. In between, the engine sees each message first.
 */
#include "host/win32/host_window.h"

#include <cstdio>

namespace win32 {

HostWindow::HostWindow(Embedding& embedding, Project project, std::span<const PluginEntry> plugins)
    : m_embedding(embedding), m_project(std::move(project)),
      m_plugins(plugins.begin(), plugins.end()) {}

HostWindow::~HostWindow() {
    // Here, while the engine's owner is still whole; the base would only run its own hook.
    destroy();
}

bool HostWindow::onCreate() {
    if (!Win32Window::onCreate())
        return false;
    const RECT client = clientArea();
    m_controller = m_embedding.createViewController(client.right - client.left,
                                                    client.bottom - client.top, m_project);
    if (!m_controller) {
        std::fputs("Failed to create view controller.\n", stderr);
        std::fflush(stderr);
        return false;
    }
    // Past this check the controller has an engine, which registrarFor requires before it hands
    // out a registrar.
    if (!m_controller->hasEngine() || !m_controller->view())
        return false;
    registerPlugins(m_controller.get(), m_plugins);
    setChildContent(m_controller->view());
    // Set before the redraw is forced, so the frame that redraw produces is the one that shows the
    // window.
    m_controller->setNextFrameCallback([this] { show(); });
    m_controller->forceRedraw();
    return true;
}

void HostWindow::onDestroy() {
    m_controller.reset();
    Win32Window::onDestroy();
}

unsigned HostWindow::monitorDpi(HMONITOR monitor) {
    return m_embedding.monitorDpi(monitor);
}

LRESULT HostWindow::messageHandler(HWND window, UINT message, WPARAM wparam,
                                   LPARAM lparam) noexcept {
    // Messages also arrive while there is no controller, during creation and after onDestroy;
    // those go straight to the base class.
    if (m_controller) {
        if (const auto result =
                m_controller->handleTopLevelMessage(window, message, wparam, lparam))
            return *result;
    }
    if (message == WM_FONTCHANGE && m_controller)
        m_controller->reloadSystemFonts();
    return Win32Window::messageHandler(window, message, wparam, lparam);
}

} // namespace win32
