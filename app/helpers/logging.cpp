/*
 * Defines the application's logging category and writes debug lines to it, unquoted, with an
 * optional bracketed tag.
 */
#include "helpers/logging.h"

Q_LOGGING_CATEGORY(lcStudyquill, "studyquill")

namespace Log {

void debug(const QString& text, const QString& name) {
    if (name.isEmpty())
        qCDebug(lcStudyquill).noquote() << text;
    else
        qCDebug(lcStudyquill).noquote() << "[" + name + "]" << text;
}

} // namespace Log
