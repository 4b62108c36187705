#pragma once

#include <QUrl>
#include <QVariantMap>

// https://<host><path>?<query>, for the download and notice links the service publishes. The
// host may carry a port; query values are percent-encoded as needed.
QUrl httpsLink(const QString& host, const QString& path, const QVariantMap& query);
