#pragma once

#include <QByteArray>

class QWindow;

namespace host {

// Asks the window manager for a dark or light title bar. On X11 that is the window's
// _GTK_THEME_VARIANT property, which GNOME's and other GTK-minded window managers read; other
// platforms (Wayland, offscreen) take no such request. False when nothing could be asked.
bool requestTitleBarVariant(QWindow* window, bool dark);

// The variant the window asks for, as the X server holds it; empty elsewhere.
QByteArray requestedTitleBarVariant(QWindow* window);

} // namespace host
