/*
 * Opens loopback sockets and pushes the caller's bytes through them unaltered, either inside a TLS
 * session or as plain TCP. Both senders get their descriptor from connectLoopback and must close
 * it themselves. Neither reports what went wrong: the TLS exchange hands back whatever text it
 * collected, and the plain sender returns nothing.
 */
#include "raw_connection.h"

#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {
// Tested before each read, so an answer can overshoot it by up to 4095 bytes.
constexpr std::size_t kMaxAnswerBytes = 64 * 1024;
} // namespace

int connectLoopback(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string exchangeOverTls(int port, const std::string& bytes) {
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(SSL_CTX_new(TLS_client_method()),
                                                              SSL_CTX_free);
    if (!context)
        return {};
    SSL_CTX_set_verify(context.get(), SSL_VERIFY_NONE, nullptr);
    const int fd = connectLoopback(port);
    if (fd < 0)
        return {};
    std::unique_ptr<SSL, decltype(&SSL_free)> ssl(SSL_new(context.get()), SSL_free);
    std::string answer;
    if (ssl && SSL_set_fd(ssl.get(), fd) == 1 && SSL_connect(ssl.get()) == 1) {
        std::size_t written = 0;
        // A failed write only ends the sending; the read loop still runs, so an answer sent before
        // the service hung up is collected.
        while (written < bytes.size()) {
            const int n = SSL_write(ssl.get(), bytes.data() + written,
                                    static_cast<int>(bytes.size() - written));
            if (n <= 0)
                break;
            written += static_cast<std::size_t>(n);
        }
        char buffer[4096];
        // The status line and headers are all the caller looks at.
        while (answer.size() < kMaxAnswerBytes && answer.find("\r\n\r\n") == std::string::npos) {
            const int n = SSL_read(ssl.get(), buffer, sizeof buffer);
            if (n <= 0)
                break;
            answer.append(buffer, static_cast<std::size_t>(n));
        }
        SSL_shutdown(ssl.get());
    }
    // OpenSSL's error queue belongs to the thread, and leftovers could confuse a later TLS call.
    ERR_clear_error();
    ::close(fd);
    return answer;
}

void sendPlainBytes(int port, const std::string& bytes) {
    const int fd = connectLoopback(port);
    if (fd < 0)
        return;
    // MSG_NOSIGNAL turns a closed peer into an error return; otherwise SIGPIPE could end the test
    // process.
    [[maybe_unused]] const auto sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    ::close(fd);
}
