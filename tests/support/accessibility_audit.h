#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QQuickWindow;

// What assistive technology gets from one window, read in process through the same interfaces a
// screen reader's bridge uses (QAccessible::queryAccessibleInterface from the window down). The
// rules every screen follows:
// - an interactive element (button, link, field, list row, tab, scroll bar, check box, ...) has
//   a role that says so and a name, and no two of them on a screen share a name;
// - whatever Tab reaches is in the tree (not inside a field or a button, which show no children);
// - the window and every dialog have a name;
// - every visible piece of text (Text, Label) is read: it is in the tree itself, or its words are
//   in the name or description of the nearest element of the tree that holds it;
// - a password field (echoMode other than Normal) has a name and never gives its text through
//   the name, the value or the text interface.
struct AccessibilityAudit {
    // Interactive elements found and how many of them lack a name.
    int controls = 0;
    int unnamed = 0;
    // One line per broken rule.
    QStringList faults;

    // Reads the window as it is now. Typing into password fields is up to the caller.
    static AccessibilityAudit of(QQuickWindow* window);
};
