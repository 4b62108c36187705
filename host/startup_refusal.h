#pragma once

#include <QString>

class QMessageBox;

// A start-up refusal reaches the person who started the program. The line on the error stream is
// enough in a terminal; started from a menu or a file manager, nobody reads that stream (on
// Windows there is none), so a message box says it too.
namespace host {

// Whether the refusal needs the box. Never for unattended runs: offscreen or minimal platforms
// (tests) and runs that end by themselves (--exit-after-screenshot), where nobody would close it.
bool refusalNeedsBox(bool errorStreamIsTerminal, const QString& platformName, bool unattended);

// Whether this process's error stream is a terminal.
bool errorStreamIsTerminal();

// Shows the refusal; closing the box ends the event loop with exit code 1.
QMessageBox* showRefusal(const QString& reason);

// Ends the event loop with exit code 1 once it runs, after showing the box where one is needed.
void refuseStartup(const QString& reason, bool unattended);

} // namespace host
