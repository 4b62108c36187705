/*
 * Wraps one top-level Win32 window in an object and turns its messages into virtual calls.
 * create() passes the object's address to CreateWindowExW, WM_NCCREATE stores that address in the
 * window's user data, and later messages are led back through it to messageHandler(). The window
 * handle is set and cleared by those messages, not by create() or destroy() directly. A
 * process-wide count of objects decides when the shared window class may go; it has no lock, so
 * the objects belong on one thread.
 */
#include "host/win32/win32_window.h"

#include "host/win32/dpi.h"
#include "host/win32/resources/resource.h"
#include "host/win32/title_bar_theme.h"

#include <cwchar>

namespace win32 {
namespace {

// Counts Win32Window objects, not open windows: an object whose window was closed still counts.
int g_liveWindows = 0;

// The one window class of the process: registered on first use, unregistered with the last
// window object.
class WindowClass {
public:
    void ensureRegistered(WNDPROC procedure) {
        // While the class is registered, further calls return here and the procedure they pass is
        // ignored.
        if (m_registered)
            return;
        WNDCLASSW windowClass{};
        // A change of width or height repaints the whole client area, not just the newly exposed
        // strip.
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        windowClass.lpszClassName = Win32Window::className();
        RegisterClassW(&windowClass);
        m_registered = true;
    }

    void unregister() {
        if (!m_registered)
            return;
        UnregisterClassW(Win32Window::className(), GetModuleHandleW(nullptr));
        m_registered = false;
    }

private:
    bool m_registered = false;
};

WindowClass& windowClass() {
    static WindowClass instance;
    return instance;
}

Win32Window* objectOf(HWND window) {
    // Null for messages that arrive before WM_NCCREATE, such as WM_GETMINMAXINFO, and again once
    // WM_NCDESTROY has cleared the slot.
    return reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

} // namespace

Win32Window::Win32Window() {
    ++g_liveWindows;
}

Win32Window::~Win32Window() {
    // The count drops before destroy(), which tests it for zero. The derived part is already gone
    // here, so a window still open gets this class's onDestroy(); a derived class that needs its
    // own hook must call destroy() in its own destructor.
    --g_liveWindows;
    destroy();
}

const wchar_t* Win32Window::className() {
    return L"STUDYQUILL_HOST_WINDOW";
}

bool Win32Window::create(const std::wstring& title, Point origin, Size size) {
    destroy();
    windowClass().ensureRegistered(&Win32Window::windowProcedure);

    const HMONITOR monitor = MonitorFromPoint(POINT{origin.x, origin.y}, MONITOR_DEFAULTTONEAREST);
    const unsigned dpi = monitorDpi(monitor);
    // m_window is already set when this call returns, because WM_NCCREATE is handled inside it,
    // using the `this` passed as the last argument.
    const HWND window = CreateWindowExW(0, className(), title.c_str(), WS_OVERLAPPEDWINDOW,
                                        scaleForDpi(origin.x, dpi), scaleForDpi(origin.y, dpi),
                                        scaleForDpi(size.width, dpi), scaleForDpi(size.height, dpi),
                                        nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window)
        return false;
    applyTitleBarTheme(window);
    // When the hook answers false the window still exists; it stays until destroy(), another
    // create() or the destructor.
    return onCreate();
}

void Win32Window::show() {
    if (m_window)
        ShowWindow(m_window, SW_SHOWNORMAL);
}

void Win32Window::destroy() {
    // WM_DESTROY runs the destruction hook and forgets the handle.
    if (m_window)
        DestroyWindow(m_window);
    unregisterClassIfLast();
}

void Win32Window::unregisterClassIfLast() {
    if (g_liveWindows == 0)
        windowClass().unregister();
}

void Win32Window::setChildContent(HWND content) {
    m_child = content;
    // An engine may make its view as a window of its own: a child must say so in its style,
    // which SetParent leaves as it was.
    const LONG_PTR style = GetWindowLongPtrW(content, GWL_STYLE);
    // WS_POPUP and WS_CHILD exclude each other, so one is cleared as the other is set, before the
    // parent changes.
    SetWindowLongPtrW(content, GWL_STYLE, (style & ~LONG_PTR{WS_POPUP}) | WS_CHILD);
    SetParent(content, m_window);
    const RECT client = clientArea();
    MoveWindow(content, client.left, client.top, client.right - client.left,
               client.bottom - client.top, TRUE);
    SetFocus(content);
}

RECT Win32Window::clientArea() const {
    // Without a window the rectangle stays all zero, so callers get an empty area.
    RECT client{};
    if (m_window)
        GetClientRect(m_window, &client);
    return client;
}

bool Win32Window::onCreate() {
    return true;
}

void Win32Window::onDestroy() {}

unsigned Win32Window::monitorDpi(HMONITOR monitor) {
    return systemMonitorDpi(monitor);
}

LRESULT CALLBACK Win32Window::windowProcedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) noexcept {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        auto* object = static_cast<Win32Window*>(creation->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
        enableNonClientDpiScaling(window);
        object->m_window = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    Win32Window* object = objectOf(window);
    // This is the last message a window gets. The pointer was read above, so the object still
    // receives it.
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    if (object)
        return object->messageHandler(window, message, wparam, lparam);
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::messageHandler(HWND window, UINT message, WPARAM wparam,
                                    LPARAM lparam) noexcept {
    switch (message) {
    case WM_DESTROY:
        // Both handles are cleared before the hook runs: onDestroy() sees a null handle(), and a
        // destroy() called from it does not reach DestroyWindow a second time.
        m_window = nullptr;
        m_child = nullptr;
        onDestroy();
        unregisterClassIfLast();
        if (m_quitOnClose)
            PostQuitMessage(0);
        return 0;
    case WM_DPICHANGED: {
        // Windows proposes a rectangle for the new DPI: left 100 and right 1300 give a width of
        // 1200. The resize leads to WM_SIZE, which refits the child.
        const auto* suggested = reinterpret_cast<const RECT*>(lparam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SIZE:
        if (m_child) {
            const RECT client = clientArea();
            MoveWindow(m_child, client.left, client.top, client.right - client.left,
                       client.bottom - client.top, TRUE);
        }
        return 0;
    case WM_ACTIVATE:
        // The default handling would put the focus on this window itself, and key presses would
        // not reach the child.
        if (m_child)
            SetFocus(m_child);
        return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        applyTitleBarTheme(window);
        return 0;
    case WM_SETTINGCHANGE:
        // Switching between light and dark applications announces "ImmersiveColorSet"; not every
        // system also sends a colourisation change.
        if (lparam &&
            std::wcscmp(reinterpret_cast<const wchar_t*>(lparam), L"ImmersiveColorSet") == 0)
            applyTitleBarTheme(window);
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

} // namespace win32
