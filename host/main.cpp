// studyquill: the program the user starts. On Windows the host's own window (host/win32) holds
// the engine's view; elsewhere Qt's window is the main window.
#include "host/qt_host.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include "host/win32_qt/windows_host.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return host::runWindowsHost();
}
#else
int main(int argc, char** argv) {
    return host::runQtHost(argc, argv);
}
#endif
