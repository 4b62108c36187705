#pragma once

namespace host {

// The Windows program: the host's window (host/win32) with Qt's engine as its content, the
// plug-ins registered through the engine's registrars. `--self-test` runs on Qt alone.
int runWindowsHost();

} // namespace host
