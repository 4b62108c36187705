#pragma once

#include "models/info_update.h"

#include <QList>
#include <qcoro/qcorotask.h>

class InfoUpdateApi {
public:
    // The notices, newest first; a refusal carries the answer body as its message.
    static QCoro::Task<QList<InfoUpdate>> getInfos(QString token);
};
