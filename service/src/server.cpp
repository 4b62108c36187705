#include "server.h"

#include "crypto.h"
#include "http_error.h"
#include "json_io.h"
#include "store.h"
#include "tokens.h"
#include "worker_pool.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <limits>
#include <openssl/ssl.h>
#include <optional>
#include <stdexcept>
#include <sys/socket.h>

namespace {
constexpr std::size_t kMaxBodyBytes = 8 * 1024 * 1024;
// The library gives each connection a thread for its whole life, idle keep-alive waits
// included, so there are threads for many clients at once.
constexpr std::size_t kWorkerThreads = 128;
// Accepted connections waiting for a thread; past this the listening socket is left unread.
constexpr std::size_t kMaxQueuedConnections = 256;
// A client silent this long while a request is due is hung up on (TLS handshake, request
// line, headers, body); an idle keep-alive connection is closed after kKeepAliveSeconds.
constexpr time_t kReadTimeoutSeconds = 5;
constexpr time_t kWriteTimeoutSeconds = 5;
constexpr time_t kKeepAliveSeconds = 5;
constexpr std::size_t kKeepAliveRequests = 1000;

std::string defaultMessage(int status) {
    switch (status) {
    case 400:
        return "Bad request";
    case 401:
        return "Unauthenticated";
    case 403:
        return "Forbidden";
    case 404:
        return "Not found";
    case 405:
        return "Method not allowed";
    case 411:
        return "Content-Length required";
    case 413:
        return "Request body too large";
    case 414:
        return "Request target too long";
    case 415:
        return "Unsupported content encoding";
    case 416:
        return "Range not satisfiable";
    case 503:
        return "Service busy, try again shortly";
    default:
        return status >= 500 ? "Internal server error" : "Request refused";
    }
}

std::optional<std::size_t> declaredLength(const std::string& text) {
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (text.empty() || end != text.data() + text.size())
        return std::nullopt;
    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<std::size_t>::max();
    return error == std::errc() ? std::optional<std::size_t>(length) : std::nullopt;
}

// Several Content-Length headers are accepted only when they agree; otherwise two readers of
// the request could disagree on where its body ends.
bool conflictingLengths(const httplib::Request& request) {
    const auto [first, last] = request.headers.equal_range("Content-Length");
    return first != last && std::any_of(std::next(first), last, [&](const auto& header) {
               return header.second != first->second;
           });
}

// httplib's own pool queues without bound; this one makes the accept loop wait instead.
class ConnectionQueue : public httplib::TaskQueue {
public:
    ConnectionQueue() : m_pool(kWorkerThreads, kMaxQueuedConnections) {}
    void enqueue(std::function<void()> connection) override { m_pool.push(std::move(connection)); }
    void shutdown() override { m_pool.shutdown(); }

private:
    WorkerPool m_pool;
};

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
} // namespace

// httplib listens with a backlog of 5: past it, a burst of new connections waits for the
// client's handshake retries (1 s, then 3 s, ...). Listening again on Linux only widens it.
// m_http is always one of these.
class HttpsServer : public httplib::SSLServer {
public:
    using httplib::SSLServer::SSLServer;
    void widenBacklog() { ::listen(svr_sock_, SOMAXCONN); }
};

Server::Server(const ServerSettings& settings, Store& store, PasswordHasher& hasher)
    : m_settings(settings), m_store(store), m_hasher(hasher),
      m_http(std::make_unique<HttpsServer>(settings.certificateFile.c_str(),
                                           settings.keyFile.c_str())) {
    if (!m_http->is_valid())
        throw std::runtime_error("TLS could not be set up with " +
                                 settings.certificateFile.string() + " and " +
                                 settings.keyFile.string());
    SSL_CTX_set_min_proto_version(m_http->ssl_context(), TLS1_2_VERSION);
    m_http->new_task_queue = [] { return new ConnectionQueue; };
    m_http->set_payload_max_length(kMaxBodyBytes);
    m_http->set_read_timeout(kReadTimeoutSeconds);
    m_http->set_write_timeout(kWriteTimeoutSeconds);
    m_http->set_keep_alive_timeout(kKeepAliveSeconds);
    m_http->set_keep_alive_max_count(kKeepAliveRequests);
    // Without it a small answer waits for the client's delayed acknowledgement (about 40 ms).
    // Accepted connections inherit the option from the listening socket.
    m_http->set_tcp_nodelay(true);
    // The library's default adds SO_REUSEPORT, which would let a second service bind the
    // same port and silently share its connections; a busy port must fail the start.
    m_http->set_socket_options([](socket_t socket) {
        const int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    installSafetyHandlers();
}

Server::~Server() = default;

void Server::installSafetyHandlers() {
    // Runs before the body is read. Compressed bodies could inflate far past the size cap
    // and chunked ones have no declared size, so both are refused; no client here sends them.
    m_http->set_pre_routing_handler(
        [](const httplib::Request& request, httplib::Response& response) {
            const std::string encoding = request.get_header_value("Content-Encoding");
            if (!encoding.empty() && !equalsIgnoringCase(encoding, "identity")) {
                json_io::sendMessage(response, 415, defaultMessage(415));
                return httplib::Server::HandlerResponse::Handled;
            }
            if (request.has_header("Transfer-Encoding")) {
                json_io::sendMessage(response, 411, defaultMessage(411));
                return httplib::Server::HandlerResponse::Handled;
            }
            if (conflictingLengths(request)) {
                json_io::sendMessage(response, 400, "Conflicting Content-Length");
                return httplib::Server::HandlerResponse::Handled;
            }
            // Refused here rather than after the library has waited for a body that may never come.
            if (request.has_header("Content-Length")) {
                const auto length = declaredLength(request.get_header_value("Content-Length"));
                if (!length || *length > kMaxBodyBytes) {
                    json_io::sendMessage(response, length ? 413 : 400,
                                         length ? defaultMessage(413) : "Bad Content-Length");
                    return httplib::Server::HandlerResponse::Handled;
                }
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
    // Every refusal the library makes by itself (unknown path, bad request line, oversized
    // body) also answers in the JSON form; answers a handler already wrote are kept.
    m_http->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty())
            json_io::sendMessage(response, response.status, defaultMessage(response.status));
    });
    m_http->set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
            json_io::sendMessage(response, 500, defaultMessage(500));
        });
}

Server::Handler Server::guarded(Handler handler) const {
    return [handler = std::move(handler)](const httplib::Request& request,
                                          httplib::Response& response) {
        try {
            handler(request, response);
        } catch (const HttpError& error) {
            if (error.status() == 401)
                response.set_header("WWW-Authenticate", tokens::kScheme);
            json_io::sendMessage(response, error.status(), error.what());
        } catch (const HasherBusy&) {
            response.set_header("Retry-After", "1");
            json_io::sendMessage(response, 503, defaultMessage(503));
        } catch (const nlohmann::json::exception&) {
            json_io::sendMessage(response, 400, "Request body has an unexpected shape");
        } catch (const std::exception& error) {
            std::cerr << "studyquill-service: " << request.method << ' ' << request.path << ": "
                      << error.what() << std::endl;
            json_io::sendMessage(response, 500, defaultMessage(500));
        } catch (...) {
            json_io::sendMessage(response, 500, defaultMessage(500));
        }
    };
}

void Server::get(const std::string& pattern, Handler handler) {
    m_http->Get(pattern, guarded(std::move(handler)));
}

void Server::post(const std::string& pattern, Handler handler) {
    m_http->Post(pattern, guarded(std::move(handler)));
}

void Server::patch(const std::string& pattern, Handler handler) {
    m_http->Patch(pattern, guarded(std::move(handler)));
}

void Server::del(const std::string& pattern, Handler handler) {
    m_http->Delete(pattern, guarded(std::move(handler)));
}

Caller Server::requireUser(const httplib::Request& request) {
    const auto tokenHash = tokens::hashFromHeader(request.get_header_value("Authorization"));
    if (!tokenHash)
        throw HttpError(401, "Unauthenticated");
    auto user =
        m_store.access([&](Connection& db) { return users::findByTokenHash(db, *tokenHash); });
    if (!user)
        throw HttpError(401, "Unauthenticated");
    return Caller{std::move(*user), *tokenHash};
}

int Server::bind() {
    const int port =
        m_settings.port == 0
            ? m_http->bind_to_any_port(m_settings.bindAddress)
            : (m_http->bind_to_port(m_settings.bindAddress, m_settings.port) ? m_settings.port
                                                                             : -1);
    if (port < 0)
        throw std::runtime_error("cannot listen on " + m_settings.bindAddress + " port " +
                                 std::to_string(m_settings.port));
    static_cast<HttpsServer&>(*m_http).widenBacklog();
    return port;
}

bool Server::serve() {
    return m_http->listen_after_bind();
}

bool Server::isRunning() const {
    return m_http->is_running();
}

void Server::stop() {
    m_http->stop();
}
