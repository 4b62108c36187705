/*
 * Copies the user's light or dark application setting from the registry to a window's title bar,
 * through a replaceable setter.
 */
#include "host/win32/title_bar_theme.h"

#include "host/win32/win32_api.h"

#ifndef DWMWA_USE_IMMERSIVE_DARK_MODE
#define DWMWA_USE_IMMERSIVE_DARK_MODE 20
#endif

namespace win32 {
namespace {

// Returns a reference to the one stored pointer, so setWindowAttributeSetter can assign through it
// and later calls use the replacement.
WindowAttributeSetter& attributeSetter() {
    static WindowAttributeSetter setter = &DwmSetWindowAttribute;
    return setter;
}

} // namespace

std::optional<DWORD> appsUseLightTheme() {
    DWORD value = 0;
    DWORD size = sizeof value;
    // The type flag makes a value that is not a DWORD fail like a missing one.
    const LSTATUS status = RegGetValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

void applyTitleBarTheme(HWND window) {
    const std::optional<DWORD> light = appsUseLightTheme();
    if (!light)
        return;
    // The setting says "light" and the attribute says "dark", hence the inversion: 0 gives TRUE, 1
    // gives FALSE.
    const BOOL dark = *light == 0 ? TRUE : FALSE;
    attributeSetter()(window, DWMWA_USE_IMMERSIVE_DARK_MODE, &dark, sizeof dark);
}

void setWindowAttributeSetter(WindowAttributeSetter setter) {
    attributeSetter() = setter ? setter : &DwmSetWindowAttribute;
}

} // namespace win32
