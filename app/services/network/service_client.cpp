#include "services/network/service_client.h"

#include "helpers/utils_helper.h"
#include "services/network/network_start.h"
#include "services/network/service_error.h"
#include "services/network/service_settings.h"

#include <QHttpMultiPart>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <algorithm>
#include <qcoro/qcoronetworkreply.h>

namespace {

std::chrono::milliseconds g_timeout{30000};

QSslConfiguration sslConfiguration() {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    const QString caFile = ServiceSettings::caFile();
    if (!caFile.isEmpty())
        configuration.addCaCertificates(caFile);
    return configuration;
}

QNetworkRequest buildRequest(const QString& path, HeaderSet headers, const QString& token) {
    QNetworkRequest request(UtilsHelper::kHTTP(path));
    static const QSslConfiguration ssl = sslConfiguration();
    request.setSslConfiguration(ssl);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    const bool authenticated =
        headers == HeaderSet::AuthenticatedJson || headers == HeaderSet::AuthenticatedNoBody;
    if (authenticated)
        request.setRawHeader("Authorization", token.toUtf8());
    if (headers == HeaderSet::AuthenticatedJson || headers == HeaderSet::AnonymousJson)
        request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Accept", "application/json");
    return request;
}

// What one call has read so far, and why it stopped early.
struct Reading {
    enum class Cut { None, TimedOut, TooLarge };
    QByteArray body;
    Cut cut = Cut::None;
};

// Failures of the connection itself (refused, closed, TLS, time-out, cancelled), as opposed to
// an HTTP status the service chose to send.
bool isTransportFailure(QNetworkReply::NetworkError error) {
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

} // namespace

QNetworkAccessManager& ServiceClient::network() {
    static QNetworkAccessManager* manager = new QNetworkAccessManager;
    return *manager;
}

void ServiceClient::setTimeout(std::chrono::milliseconds timeout) {
    g_timeout = timeout;
}

QString ServiceClient::tooLargeText() {
    return QStringLiteral("The answer from the service is too large");
}

QCoro::Task<ServiceReply> ServiceClient::send(const QByteArray& method, const QString& path,
                                              HeaderSet headers, const QString& token,
                                              const QByteArray& body, AnswerLimit limit,
                                              TransferProgress progress) {
    co_await NetworkStart::ready();
    QNetworkRequest request = buildRequest(path, headers, token);
    // A whole bank is asked for compressed and kept so: the network manager would inflate it on
    // this (the UI) thread. decodeRecords inflates it on a worker, its limit capping the inflated
    // size as well.
    if (limit == AnswerLimit::Bank) {
        request.setRawHeader("Accept-Encoding", "gzip");
        request.setDecompressedSafetyCheckThreshold(-1);
    }
    co_return co_await receive(network().sendCustomRequest(request, method, body), limit,
                               std::move(progress));
}

QCoro::Task<ServiceReply> ServiceClient::sendForm(const QByteArray& method, const QString& path,
                                                  const QString& token,
                                                  std::unique_ptr<QHttpMultiPart> form) {
    co_await NetworkStart::ready();
    QNetworkRequest request = buildRequest(path, HeaderSet::AuthenticatedNoBody, token);
    QNetworkReply* reply = network().sendCustomRequest(request, method, form.get());
    // The parts are read while the request is sent; they go with the reply.
    form.release()->setParent(reply);
    co_return co_await receive(reply, AnswerLimit::Record, {});
}

QCoro::Task<ServiceReply> ServiceClient::receive(QNetworkReply* reply, AnswerLimit limit,
                                                 TransferProgress progress) {
    if (progress)
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, progress);
    auto reading = std::make_shared<Reading>();
    const qint64 maximum = qint64(limit);
    const auto cut = [reply, reading](Reading::Cut why) {
        if (reading->cut != Reading::Cut::None)
            return;
        reading->cut = why;
        reply->abort();
    };
    // A transfer time-out only measures silence: a service sending a byte now and then would
    // hold the call open for ever. The deadline counts from the start.
    QTimer::singleShot(g_timeout, reply, [cut] { cut(Reading::Cut::TimedOut); });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maximum, cut] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maximum)
            cut(Reading::Cut::TooLarge);
    });
    // Read as it arrives, so the network manager never buffers more than the limit either.
    QObject::connect(reply, &QIODevice::readyRead, reply, [reply, reading, maximum, cut] {
        // What has arrived, never more: read(n) would first allocate all n bytes.
        reading->body +=
            reply->read(std::min(reply->bytesAvailable(), maximum + 1 - reading->body.size()));
        if (reading->body.size() > maximum)
            cut(Reading::Cut::TooLarge);
    });
    co_await reply;

    ServiceReply result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.error = reply->error();
    result.errorText = reply->errorString();
    if (reading->cut == Reading::Cut::None && reply->isOpen())
        reading->body += reply->readAll();
    result.body = std::move(reading->body);
    if (reading->cut == Reading::Cut::TooLarge) {
        result.error = QNetworkReply::UnknownContentError;
        result.errorText = tooLargeText();
    }
    // An answer cut short (time-out, limit, connection lost in the middle) is no answer: its
    // status line came, its body did not.
    if (reading->cut != Reading::Cut::None || isTransportFailure(result.error)) {
        result.status = 0;
        result.body.clear();
    }
    reply->deleteLater();
    co_return result;
}

QCoro::Task<ServiceReply> ServiceClient::get(const QString& path, HeaderSet headers,
                                             const QString& token, AnswerLimit limit,
                                             TransferProgress progress) {
    return send("GET", path, headers, token, {}, limit, std::move(progress));
}

QCoro::Task<ServiceReply> ServiceClient::post(const QString& path, HeaderSet headers,
                                              const QString& token, const QJsonDocument& body) {
    return send("POST", path, headers, token, body.toJson(QJsonDocument::Compact));
}

QCoro::Task<ServiceReply> ServiceClient::patch(const QString& path, HeaderSet headers,
                                               const QString& token, const QJsonDocument& body) {
    return send("PATCH", path, headers, token, body.toJson(QJsonDocument::Compact));
}

QCoro::Task<ServiceReply> ServiceClient::remove(const QString& path, HeaderSet headers,
                                                const QString& token) {
    return send("DELETE", path, headers, token);
}

QJsonValue ServiceClient::expect(const ServiceReply& reply, int successCode,
                                 const QString& failureMessage) {
    if (reply.status == 0) {
        if (reply.error == QNetworkReply::OperationCanceledError ||
            reply.error == QNetworkReply::TimeoutError)
            throw ServiceError(QStringLiteral("Request timed out"));
        throw ServiceError(reply.errorText.isEmpty() ? QStringLiteral("No answer from the service")
                                                     : reply.errorText);
    }
    if (reply.status != successCode)
        throw ServiceError(failureMessage, reply.status);
    // Some calls answer a bare true or false, which QJsonDocument does not read on its own.
    QJsonParseError parseError;
    const QJsonDocument wrapped = QJsonDocument::fromJson("[" + reply.body + "]", &parseError);
    if (parseError.error != QJsonParseError::NoError || wrapped.array().size() != 1)
        throw ServiceError(QStringLiteral("Malformed answer from the service: ") +
                               (parseError.error != QJsonParseError::NoError
                                    ? parseError.errorString()
                                    : QStringLiteral("not one value")),
                           reply.status);
    return wrapped.array().first();
}

QString ServiceClient::segment(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}
