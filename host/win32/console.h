#pragma once

namespace win32 {

class Embedding;

// Diagnostic output of a GUI program: the console of the process that started it, else (under a
// debugger) a console of its own. Nothing when neither applies.
void attachDiagnosticConsole(Embedding& embedding);

// Opens a console of this process and points the standard streams at it. False when no console
// could be allocated.
bool openConsole(Embedding& embedding);

} // namespace win32
