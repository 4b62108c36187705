/*
 * Answers DPI questions and scales lengths, looking up the newer system calls at run time so that
 * the program still starts where they do not exist.
 */
#include "host/win32/dpi.h"

namespace win32 {
namespace {

constexpr unsigned kBaseDpi = 96;

// Function pointers found by name have the type GetProcAddress gives; cast through a plain
// function type first so the conversion is explicit.
template <class Function> Function procedure(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

} // namespace

// 96 DPI is scale 1. At 144 the scale is 1.5, so 1280 becomes 1920; at 120 it is 1.25, so 10 gives
// 12.5 and is cut to 12.
int scaleForDpi(int logical, unsigned dpi) {
    const double scale = static_cast<double>(dpi) / kBaseDpi;
    return static_cast<int>(logical * scale);
}

unsigned systemMonitorDpi(HMONITOR monitor) {
    using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    constexpr int kEffectiveDpi = 0; // MDT_EFFECTIVE_DPI
    // Stays at 96 if the library, the function or the call fails, or if the call reports zero.
    unsigned dpi = kBaseDpi;
    if (HMODULE shcore = LoadLibraryW(L"Shcore.dll")) {
        if (auto getDpi = procedure<GetDpiForMonitorFunction>(shcore, "GetDpiForMonitor")) {
            UINT x = 0;
            UINT y = 0;
            if (SUCCEEDED(getDpi(monitor, kEffectiveDpi, &x, &y)) && x > 0)
                dpi = x;
        }
        // Balances the LoadLibraryW above; the function pointer must not be used after this.
        FreeLibrary(shcore);
    }
    return dpi;
}

void enableNonClientDpiScaling(HWND window) {
    using EnableFunction = BOOL(WINAPI*)(HWND);
    HMODULE user32 = LoadLibraryW(L"User32.dll");
    if (!user32)
        return;
    if (auto enable = procedure<EnableFunction>(user32, "EnableNonClientDpiScaling"))
        enable(window);
    FreeLibrary(user32);
}

} // namespace win32
