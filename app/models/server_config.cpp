#include "models/server_config.h"

#include "helpers/database_helper.h"
#include "helpers/logging.h"

#include <QJsonDocument>
#include <QJsonObject>

void ServerConfig::insert() {
    try {
        if (!DBHelper::rawQuery(QStringLiteral("SELECT * FROM configs WHERE id = ?"), {1}).isEmpty())
            return;
        const QJsonObject defaults{{QStringLiteral("force_update"), QStringLiteral("1")}};
        DBHelper::insert(QStringLiteral("configs"),
                         {{QStringLiteral("id"), 1},
                          {QStringLiteral("sid"), 1},
                          {QStringLiteral("config"), QString::fromUtf8(QJsonDocument(defaults).toJson(
                                                         QJsonDocument::Compact))}});
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("ServerConfig - insert"));
    }
}
