#pragma once

#include <windows.h>

namespace win32 {

// A logical length at `dpi`, truncated towards zero as the window's geometry is.
int scaleForDpi(int logical, unsigned dpi);

// The monitor's effective DPI through GetDpiForMonitor (looked up by name: Windows 8.1 and
// later), 96 where the system cannot tell.
unsigned systemMonitorDpi(HMONITOR monitor);

// Lets the frame of `window` scale with its DPI where the system offers it (Windows 10 1607 and
// later); elsewhere the frame keeps its size.
void enableNonClientDpiScaling(HWND window);

} // namespace win32
