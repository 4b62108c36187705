#pragma once

#include "services/network/service_error.h"

#include <QString>

// A service call needs the stored token; without one (nobody signed in) the operation fails at
// once instead of sending an empty Authorization header.
inline const QString& requireToken(const QString& token) {
    if (token.isEmpty())
        throw ServiceError(QStringLiteral("Not signed in"));
    return token;
}
