#pragma once

#include <QString>
#include <QUrl>

// Where the service is. The host is a build setting; STUDYQUILL_SERVICE_HOST overrides it for
// development and tests ("127.0.0.1:8443"), and STUDYQUILL_CA_FILE names a certificate to trust
// besides the system's (the reference service's own).
namespace ServiceSettings {

QString host();
QString hostName(); // the host without a port
QString caFile();
// The forum account that may edit and delete every post and comment (a build setting;
// STUDYQUILL_MODERATOR_ID overrides it); -1 when the setting is not an id.
qint64 moderatorId();

} // namespace ServiceSettings
