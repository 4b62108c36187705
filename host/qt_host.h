#pragma once

namespace host {

// The program on Qt alone, Qt's window its main window: the Linux program, and the self-test
// everywhere. Returns the exit code.
int runQtHost(int argc, char** argv);

} // namespace host
