#pragma once

#include <QString>

// A failure as the screens show it: every "Exception: " removed, then trimmed.
inline QString failureText(QString message) {
    return message.remove(QStringLiteral("Exception: ")).trimmed();
}
