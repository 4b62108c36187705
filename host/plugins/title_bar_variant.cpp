/*
 * Writes and reads back a window property on the X server, over the connection Qt already holds.
 * Both public functions fetch that connection first, turn names into atoms with one blocking round
 * trip each, and then address the window by its native id. Without an X11 connection, or in a
 * build without XCB, they answer false or an empty array.
 */
#include "host/plugins/title_bar_variant.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef STUDYQUILL_HAS_XCB
#include <cstdlib>
#include <xcb/xcb.h>
#endif

namespace host {

#ifdef STUDYQUILL_HAS_XCB
namespace {

xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The 0 asks the server to create a name it does not know yet, so XCB_ATOM_NONE comes back here
// when the reply fails. The reply is the caller's to free, and free accepts null.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

} // namespace

bool requestTitleBarVariant(QWindow* window, bool dark) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window)
        return false;
    const xcb_atom_t property = atom(connection, "_GTK_THEME_VARIANT");
    const xcb_atom_t type = atom(connection, "UTF8_STRING");
    if (property == XCB_ATOM_NONE || type == XCB_ATOM_NONE)
        return false;
    const QByteArray variant = dark ? QByteArrayLiteral("dark") : QByteArrayLiteral("light");
    // Format 8 makes the length count bytes: 4 for "dark", 5 for "light", with no terminating null
    // stored.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), property, type, 8,
                        static_cast<uint32_t>(variant.size()), variant.constData());
    // XCB only buffers the change; without the flush it could wait there unsent.
    xcb_flush(connection);
    return true;
}

QByteArray requestedTitleBarVariant(QWindow* window) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window)
        return {};
    const xcb_atom_t property = atom(connection, "_GTK_THEME_VARIANT");
    // The length is in 32-bit units, so 64 reads at most 256 bytes.
    const auto cookie = xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()),
                                         property, XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    QByteArray value;
    if (reply)
        value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    std::free(reply);
    return value;
}

#else

bool requestTitleBarVariant(QWindow*, bool) {
    return false;
}

QByteArray requestedTitleBarVariant(QWindow*) {
    return {};
}

#endif

} // namespace host
