#pragma once

#include "platform/plugin.h"

#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

namespace platform {

// The platform's share function; answers true when something was handed over.
class Share : public Plugin {
public:
    static constexpr const char* kName = "sharing";
    virtual QCoro::Task<bool> share(const QStringList& files, const QString& subject,
                                    const QString& text) = 0;
};

} // namespace platform
