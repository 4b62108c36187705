#pragma once

#include "models/version.h"

#include <QList>
#include <qcoro/qcorotask.h>

class VersionApi {
public:
    // Every published version; "Failed to load versions - " + body for any status but 200.
    static QCoro::Task<QList<Version>> getAll(QString token);
};
