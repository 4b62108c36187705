#pragma once

#include "users.h"

#include <filesystem>
#include <functional>
#include <httplib.h>
#include <memory>
#include <string>

class PasswordHasher;
class Store;

struct ServerSettings {
    std::string bindAddress;
    int port = 0;
    std::filesystem::path certificateFile;
    std::filesystem::path keyFile;
    std::filesystem::path dataDir;
};

// The account behind the bearer token of a request.
struct Caller {
    UserRecord user;
    std::string tokenHash;
};

// The HTTPS front: TLS set-up, limits on what a request may carry, route registration with
// a guard that turns every failure into a JSON answer, and bearer-token resolution.
class Server {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    Server(const ServerSettings& settings, Store& store, PasswordHasher& hasher);
    ~Server();

    void get(const std::string& pattern, Handler handler);
    void post(const std::string& pattern, Handler handler);
    void patch(const std::string& pattern, Handler handler);
    void del(const std::string& pattern, Handler handler);

    // The signed-in account of the request; throws HttpError 401 when the Authorization
    // header does not carry a live token.
    Caller requireUser(const httplib::Request& request);

    Store& store() { return m_store; }
    PasswordHasher& hasher() { return m_hasher; }
    const std::filesystem::path& dataDir() const { return m_settings.dataDir; }

    // Binds the listening socket and returns the port (the chosen one for port 0).
    int bind();
    // Serves until stop(); returns false when serving failed.
    bool serve();
    bool isRunning() const;
    // Safe from any thread; call once, while running.
    void stop();

private:
    Handler guarded(Handler handler) const;
    void installSafetyHandlers();

    ServerSettings m_settings;
    Store& m_store;
    PasswordHasher& m_hasher;
    std::unique_ptr<httplib::SSLServer> m_http;
};
