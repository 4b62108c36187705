#pragma once

#include <string>
#include <windows.h>

namespace win32 {

// A top-level window of the host's own class, created at a position and size given in logical
// pixels and scaled to the DPI of its monitor. The class is registered with the first window and
// unregistered when the last Win32Window object is gone.
class Win32Window {
public:
    struct Point {
        int x = 0;
        int y = 0;
    };
    struct Size {
        int width = 0;
        int height = 0;
    };

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Creates the window, not yet visible. False when the system refuses it or the creation
    // hook fails. Destroys any window this object had before.
    bool create(const std::wstring& title, Point origin, Size size);
    void show();
    void destroy();

    HWND handle() const { return m_window; }
    // The child window that fills the client area and takes the keyboard focus.
    void setChildContent(HWND content);
    // Ends the message loop when this window is closed.
    void setQuitOnClose(bool quitOnClose) { m_quitOnClose = quitOnClose; }
    RECT clientArea() const;

    static const wchar_t* className();

protected:
    virtual LRESULT messageHandler(HWND window, UINT message, WPARAM wparam,
                                   LPARAM lparam) noexcept;
    // Runs once the window exists; false makes the creation fail.
    virtual bool onCreate();
    // Runs when the window is destroyed, by the user or by destroy().
    virtual void onDestroy();
    // The DPI the window is created for.
    virtual unsigned monitorDpi(HMONITOR monitor);

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wparam,
                                            LPARAM lparam) noexcept;
    void unregisterClassIfLast();

    HWND m_window = nullptr;
    HWND m_child = nullptr;
    bool m_quitOnClose = false;
};

} // namespace win32
