// studyquill-service: the HTTPS JSON service of the Studyquill application, for loopback use.
#include "bank_seed.h"
#include "certificate.h"
#include "crypto.h"
#include "options.h"
#include "reading_seed.h"
#include "routes/routes.h"
#include "schema.h"
#include "seed.h"
#include "server.h"
#include "store.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <thread>

namespace {

void prepareDataDir(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    // The folder holds the private key and account data.
    ::chmod(dir.c_str(), 0700);
}

// Termination signals are taken by one waiting thread instead of an asynchronous handler,
// so stopping the server happens in ordinary code.
class SignalWatcher {
public:
    explicit SignalWatcher(Server& server) {
        sigemptyset(&m_signals);
        sigaddset(&m_signals, SIGTERM);
        sigaddset(&m_signals, SIGINT);
        // Blocked here, before any worker thread exists, so every thread inherits the mask.
        pthread_sigmask(SIG_BLOCK, &m_signals, nullptr);
        m_thread = std::thread([this, &server] {
            int received = 0;
            sigwait(&m_signals, &received);
            m_signalled = true;
            // A signal that comes before the accept loop runs waits for it: stopping an
            // idle server would be lost.
            while (!m_released && !server.isRunning())
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!m_released)
                server.stop();
        });
    }

    ~SignalWatcher() {
        // Wake the waiting thread if no signal came (the server stopped for another reason).
        m_released = true;
        if (!m_signalled)
            pthread_kill(m_thread.native_handle(), SIGTERM);
        m_thread.join();
    }

private:
    sigset_t m_signals{};
    std::atomic<bool> m_released{false};
    std::atomic<bool> m_signalled{false};
    std::thread m_thread;
};

int run(const Options& options) {
    initialiseCrypto();
    prepareDataDir(options.dataDir);

    ServerSettings settings;
    settings.bindAddress = options.bindAddress;
    settings.port = options.port;
    settings.dataDir = options.dataDir;
    settings.certificateFile = options.certificateFile;
    settings.keyFile = options.keyFile;
    if (settings.certificateFile.empty()) {
        settings.certificateFile = options.dataDir / "cert.pem";
        settings.keyFile = options.dataDir / "key.pem";
        ensureSelfSignedCertificate(settings.certificateFile, settings.keyFile);
    }

    PasswordHasher hasher(options.fastHash);
    Store store(options.dataDir / "service.db");
    migrateSchema(store, [&](Connection& db) { loadSeed(options.seedDir, db, hasher); });
    // Banks are seeded on their own, so a database made before they existed gets them too, and
    // one made from other papers gets the current ones.
    seedBanks(store, options.seedDir, options.dataDir / "seeded-papers.txt");
    seedReading(store, options.seedDir);
    if (options.generateBank > 0)
        generateBank(store, options.generateBank, options.seedDir / "generator" / "templates",
                     options.generateSubject);

    Server server(settings, store, hasher);
    registerAccountRoutes(server);
    registerPasswordRoutes(server);
    registerNoticeRoutes(server);
    registerLogRoutes(server);
    registerBankRoutes(server);
    registerPutmeRoutes(server);
    registerAnswerRoutes(server);
    registerScoreRoutes(server);
    registerChallengeRoutes(server);
    registerImageRoutes(server, options.seedDir / "images");
    registerReadingRoutes(server);
    registerForumRoutes(server, options.moderatorId);

    SignalWatcher watcher(server);
    const int port = server.bind();
    // The socket is listening from here on; connections wait in its backlog until served.
    const std::string host = options.bindAddress.find(':') == std::string::npos
                                 ? options.bindAddress
                                 : "[" + options.bindAddress + "]";
    std::cout << "listening on https://" << host << ':' << port << std::endl;
    return server.serve() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    const auto options = parseOptions(argc, argv, exitCode);
    if (!options)
        return exitCode;
    // A client that hangs up mid-answer must not end the process.
    signal(SIGPIPE, SIG_IGN);
    try {
        return run(*options);
    } catch (const std::exception& error) {
        std::cerr << "studyquill-service: " << error.what() << std::endl;
        return 1;
    }
}
