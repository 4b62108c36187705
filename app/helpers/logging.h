#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcStudyquill)

namespace Log {

// Writes one line to the debug log, tagged with a name of the form "Class - operation" when given.
void debug(const QString& text, const QString& name = {});

} // namespace Log
