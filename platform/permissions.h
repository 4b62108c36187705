#pragma once

#include "platform/plugin.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace platform {

// Runtime permissions; on the desktop every request is granted.
class Permissions : public Plugin {
public:
    static constexpr const char* kName = "permissions";
    virtual QCoro::Task<bool> request(const QString& permission) = 0;
};

} // namespace platform
