#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QNetworkReply>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

class QHttpMultiPart;
class QNetworkAccessManager;

// The four header sets of service calls.
enum class HeaderSet {
    AuthenticatedJson,   // Authorization, Content-Type and Accept JSON
    AuthenticatedNoBody, // Authorization, Accept JSON
    AnonymousJson,       // Content-Type and Accept JSON
    AnonymousRead,       // Accept JSON
};

// What came back from one call: the HTTP status and the body, or the network failure. The status
// is 0 whenever no whole answer arrived (no connection, time-out, cut off, over its limit).
struct ServiceReply {
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;

    QString bodyText() const { return QString::fromUtf8(body); }
};

// The largest answer a call takes. A longer one is cut off as it arrives (or refused by its
// announced length) and the call fails as if no answer came, so a broken or hostile service
// cannot fill the memory.
enum class AnswerLimit : qint64 {
    Record = 8 * 1024 * 1024, // records, lists of them, a question picture
    Bank = 96 * 1024 * 1024,  // the questions of a subject, of all years
};

// Bytes of an answer received so far and its announced size (-1 when not announced), as they
// travel (compressed when the service compresses).
using TransferProgress = std::function<void(qint64 received, qint64 total)>;

// HTTPS calls to the service: one shared network manager, certificates verified (the service's
// own certificate trusted when STUDYQUILL_CA_FILE names it), a time-out on every request.
class ServiceClient {
public:
    static QNetworkAccessManager& network();
    // Every request gives up this long after it was sent, however its answer trickles in (30 s
    // unless a test changes it).
    static void setTimeout(std::chrono::milliseconds timeout);

    // The failure text of an answer over its limit.
    static QString tooLargeText();

    // The token is sent exactly as stored: nothing is added to or removed from it.
    static QCoro::Task<ServiceReply> send(const QByteArray& method, const QString& path,
                                          HeaderSet headers, const QString& token = {},
                                          const QByteArray& body = {},
                                          AnswerLimit limit = AnswerLimit::Record,
                                          TransferProgress progress = {});
    static QCoro::Task<ServiceReply> get(const QString& path, HeaderSet headers,
                                         const QString& token = {},
                                         AnswerLimit limit = AnswerLimit::Record,
                                         TransferProgress progress = {});
    static QCoro::Task<ServiceReply> post(const QString& path, HeaderSet headers,
                                          const QString& token, const QJsonDocument& body);
    static QCoro::Task<ServiceReply> patch(const QString& path, HeaderSet headers,
                                           const QString& token, const QJsonDocument& body);
    static QCoro::Task<ServiceReply> remove(const QString& path, HeaderSet headers,
                                            const QString& token);
    // A multipart form (Authorization and Accept JSON; the form sets its own content type).
    static QCoro::Task<ServiceReply> sendForm(const QByteArray& method, const QString& path,
                                              const QString& token,
                                              std::unique_ptr<QHttpMultiPart> form);

    // The one rule for every call: the body decoded as JSON when the status is exactly
    // `successCode`; otherwise ServiceError with `failureMessage`. A call that got no answer at
    // all fails with the network's reason, and a body that is not JSON with "Malformed answer".
    static QJsonValue expect(const ServiceReply& reply, int successCode,
                             const QString& failureMessage);

    // A path segment made of user text ("a/b?c" → "a%2Fb%3Fc"), so it stays one segment.
    static QString segment(const QString& text);

private:
    static QCoro::Task<ServiceReply> receive(QNetworkReply* reply, AnswerLimit limit,
                                             TransferProgress progress);
};
