#pragma once

// Gives the calling thread a smaller share of the processor than the UI thread, so work done in
// the background (typesetting a page's formulas) does not hold up frames on a busy machine.
// QThread::LowPriority does this on Windows and macOS; Linux ignores it for ordinary threads but
// honours a nice value per thread.
namespace BackgroundPriority {

// Niceness added on Linux: the UI thread gets about three quarters of a core the two share,
// and the background thread still runs on an otherwise idle core at full speed.
constexpr int kLinuxNiceness = 5;

void lowerCallingThread();

} // namespace BackgroundPriority
