#pragma once

#include <optional>
#include <windows.h>

namespace win32 {

// "AppsUseLightTheme" of the current user; nullopt when it cannot be read (older systems).
std::optional<DWORD> appsUseLightTheme();

// Asks the desktop window manager for a dark title bar when applications use the dark theme,
// a light one otherwise; changes nothing when the setting cannot be read.
void applyTitleBarTheme(HWND window);

// The call that sets a window attribute; DwmSetWindowAttribute unless replaced. Tests put a
// recorder here: the desktop window manager keeps no state that could be read back everywhere.
using WindowAttributeSetter = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
void setWindowAttributeSetter(WindowAttributeSetter setter);

} // namespace win32
