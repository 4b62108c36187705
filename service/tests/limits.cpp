// Checks the limits of a running studyquill-service over loopback: a burst of concurrent wrong
// sign-ins gets exactly the limit through, over-long passwords are refused without being
// counted, error reports have size limits, registration is throttled, conflicting
// Content-Length headers are refused, and silent connections neither keep others waiting nor
// stay open past the read time-out. Each check is bounded in requests and time.
// Usage: service_limits PORT
#include "raw_connection.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <httplib.h>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
using nlohmann::json;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Must equal the service's own limit on wrong sign-ins per account, because the burst check
// compares exact counts and fails on a limit one higher or lower.
constexpr int kSignInLimit = 10;
// Has to stay above kSignInLimit, or nothing would be refused: 25 guesses against a limit of 10
// leave 15 that must get 429.
constexpr int kBurst = 25;
constexpr int kSilentConnections = 40;
// The service's read time-out, and how much later a silent connection may still be open.
constexpr auto kReadTimeout = 5s;
// Added to the read time-out, this gives a silent connection 5 + 3 = 8 seconds, counted from just
// before the first one was opened.
constexpr auto kCloseSlack = 3s;
const std::string kPassword = "correct-horse-1";

// Written once by main before the first check runs and only read after that, so the threads need
// no lock for it.
int g_port = 0;

std::unique_ptr<httplib::SSLClient> makeClient() {
    auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", g_port);
    client->enable_server_certificate_verification(false);
    client->set_connection_timeout(5);
    client->set_read_timeout(15);
    client->set_write_timeout(15);
    return client;
}

// Gives -1 when no HTTP answer arrived at all. No real status is negative, so this can't match an
// expected one by accident.
int status(const httplib::Result& result) {
    return result ? result->status : -1;
}

// The token is sent as the whole value of the Authorization header, with no prefix added here.
struct Account {
    std::string email;
    std::string token;
};

// The process id separates runs and the counter separates calls within one run: process 4321 gets
// limits_4321_1, then limits_4321_2.
std::string uniqueName() {
    static std::atomic<int> counter{0};
    return "limits_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
}

// Returns the status without judging it, since newAccount needs a 200 while the throttling check
// also expects 429. The e-mail address is derived from the name, and newAccount builds the same
// address again to sign in.
int registerAccount(httplib::SSLClient& client, const std::string& name) {
    const json body = {{"name", "Limit Checker"},
                       {"username", name},
                       {"email", name + "@example.com"},
                       {"password", kPassword}};
    return status(client.Post("/api/register", body.dump(), "application/json"));
}

int signIn(httplib::SSLClient& client, const std::string& email, const std::string& password,
           std::string* token = nullptr) {
    const json body = {{"email", email}, {"password", password}};
    const auto result = client.Post("/api/login", body.dump(), "application/json");
    // The token is written only on a 200, so after a refusal the caller's string is unchanged. A
    // 200 without a token throws; the burst threads pass no pointer and so never parse here.
    if (token && result && result->status == 200)
        *token = json::parse(result->body).at("token").get<std::string>();
    return status(result);
}

// Each caller gets an account with no wrong guesses against it, so the checks can't use up one
// another's allowance. A failure throws, which main reports as a failed check. Each call also
// spends one registration, which is why the throttling check must come after its callers.
Account newAccount() {
    auto client = makeClient();
    const std::string name = uniqueName();
    if (registerAccount(*client, name) != 200)
        throw std::runtime_error("registration of a checking account failed");
    Account account{name + "@example.com", {}};
    if (signIn(*client, account.email, kPassword, &account.token) != 200)
        throw std::runtime_error("sign-in of a checking account failed");
    return account;
}

// Reports a mismatch and returns false, so callers can gather several results with &= and still
// print each mismatch.
bool expectStatus(const std::string& what, int got, int expected) {
    if (got == expected)
        return true;
    std::cerr << "  " << what << ": status " << got << ", expected " << expected << "\n";
    return false;
}

// Every wrong guess starts at once, each on its own connection.
bool burstOfWrongSignIns() {
    const Account account = newAccount();
    std::vector<std::unique_ptr<httplib::SSLClient>> clients;
    for (int i = 0; i < kBurst; ++i) {
        clients.push_back(makeClient());
        // Without keep-alive the connection would close after the GET below, and each guess would
        // need its own handshake, spreading the burst out in time.
        clients.back()->set_keep_alive(true);
        // Connect and handshake now, so the guesses themselves arrive together.
        if (status(clients.back()->Get("/api/versions")) < 0)
            return expectStatus("connecting", -1, 401);
    }
    std::atomic<bool> go{false};
    // Sized before the threads start: each thread writes only its own element, so no lock is
    // needed and the vector never reallocates under them.
    std::vector<int> statuses(kBurst);
    std::vector<std::thread> threads;
    for (int i = 0; i < kBurst; ++i)
        threads.emplace_back([&, i] {
            // Threads start one after another, so the early ones spin here until all exist and go
            // releases them together.
            while (!go)
                std::this_thread::yield();
            statuses[i] = signIn(*clients[i], account.email, "wrong-password-" + std::to_string(i));
        });
    go = true;
    for (auto& thread : threads)
        thread.join();
    // A status that never came up reads as 0 through operator[]. Since both counts must match and
    // add up to 25, a lost answer (-1) or a 500 also fails the check: 10 checked, 14 refused and
    // one lost is not a pass.
    std::map<int, int> counts;
    for (int s : statuses)
        ++counts[s];
    bool ok = true;
    if (counts[401] != kSignInLimit || counts[429] != kBurst - kSignInLimit) {
        std::cerr << "  " << counts[401] << " wrong guesses checked and " << counts[429]
                  << " refused, expected " << kSignInLimit << " and " << kBurst - kSignInLimit
                  << "\n";
        ok = false;
    }
    // Once the limit is reached even the right password must get 429, or a guesser could go on
    // trying. A new client shows that the refusal belongs to the account and not to one
    // connection.
    auto client = makeClient();
    ok &= expectStatus("right password after the burst", signIn(*client, account.email, kPassword),
                       429);
    return ok;
}

// More over-long passwords than the limit: none is counted, so the right one still works.
bool overlongPasswordsAreNotCounted() {
    const Account account = newAccount();
    const std::string overlong(1025, 'p');
    auto client = makeClient();
    bool ok = true;
    // Twelve attempts, two past the limit. If they were counted, a 429 would show up in place of
    // the 422, or the right sign-in below would be refused.
    for (int i = 0; i < kSignInLimit + 2 && ok; ++i)
        ok &= expectStatus("over-long sign-in", signIn(*client, account.email, overlong), 422);
    ok &= expectStatus("right sign-in after them", signIn(*client, account.email, kPassword), 200);

    // The same proof for changing a password, where the current password is another place to guess
    // it.
    const json change = {{"old_password", overlong}, {"password", "another-horse-2"}};
    for (int i = 0; i < kSignInLimit + 2 && ok; ++i)
        ok &= expectStatus(
            "over-long current password",
            status(client->Post("/api/password/update", {{"Authorization", account.token}},
                                change.dump(), "application/json")),
            422);
    // This 200 shows two things: the refused changes weren't counted, and they left the old
    // password in force.
    const json right = {{"old_password", kPassword}, {"password", "another-horse-2"}};
    ok &=
        expectStatus("right current password after them",
                     status(client->Post("/api/password/update", {{"Authorization", account.token}},
                                         right.dump(), "application/json")),
                     200);
    return ok;
}

// Sends each field alone, once at its limit and once a byte over it. A device_os of 256 bytes must
// give 201 and one of 257 must give 422. A failure doesn't stop the loop, so one run shows each
// wrong limit.
bool errorReportFieldsHaveLimits() {
    const Account account = newAccount();
    const std::vector<std::pair<std::string, std::size_t>> fields = {{"exception", 4 * 1024},
                                                                     {"stack", 64 * 1024},
                                                                     {"context", 16 * 1024},
                                                                     {"device_os", 256},
                                                                     {"device_details", 4 * 1024}};
    auto client = makeClient();
    bool ok = true;
    for (const auto& [field, maxBytes] : fields) {
        for (const std::size_t size : {maxBytes, maxBytes + 1}) {
            // The letter e needs no escaping in JSON, so the size of the string is the size the
            // service sees after parsing.
            const json report = {{field, std::string(size, 'e')}};
            ok &= expectStatus(field + " of " + std::to_string(size) + " bytes",
                               status(client->Post("/api/log", {{"Authorization", account.token}},
                                                   report.dump(), "application/json")),
                               size <= maxBytes ? 201 : 422);
        }
    }
    return ok;
}

bool conflictingContentLengthIsRefused() {
    // The lengths argument brings its own line endings, so the \r\n added after it forms the blank
    // line that ends the headers. The body {} is exactly 2 bytes.
    const auto request = [](const std::string& lengths) {
        return "POST /api/login HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
               "Content-Type: application/json\r\n" +
               lengths + "\r\n{}";
    };
    // Twelve characters cover "HTTP/1.1 400". An empty answer gives an empty string, which matches
    // no expected line, so a dropped connection fails the check.
    const auto statusLine = [](const std::string& answer) {
        return answer.substr(0, std::min(answer.find('\r'), std::size_t(12)));
    };
    bool ok = true;
    // The conflicting pair is sent in both orders, so a service that simply trusts the first or
    // the last length is caught by one of them.
    for (const auto& [lengths, expected] : std::vector<std::pair<std::string, std::string>>{
             {"Content-Length: 2\r\nContent-Length: 40\r\n", "HTTP/1.1 400"},
             {"Content-Length: 40\r\nContent-Length: 2\r\n", "HTTP/1.1 400"},
             // Repeated but equal: the body is known; the login then misses its fields.
             {"Content-Length: 2\r\nContent-Length: 2\r\n", "HTTP/1.1 422"}}) {
        const std::string got = statusLine(exchangeOverTls(g_port, request(lengths)));
        if (got != expected) {
            std::cerr << "  " << expected << " expected, got '" << got << "'\n";
            ok = false;
        }
    }
    return ok;
}

// Connections that never speak: an ordinary request made meanwhile is answered at once, and
// each silent one is hung up on once the read time-out has passed.
bool silentConnectionsHoldNoOne() {
    std::vector<int> silent;
    // Taken before the first connection, so the deadline below counts from the earliest possible
    // opening.
    const auto opened = Clock::now();
    for (int i = 0; i < kSilentConnections; ++i)
        if (const int fd = connectLoopback(g_port); fd >= 0)
            silent.push_back(fd);
    // Gives the service time to pick up the silent connections before the ordinary request
    // arrives.
    std::this_thread::sleep_for(200ms);

    bool ok = true;
    auto client = makeClient();
    const auto asked = Clock::now();
    const int answered = status(client->Get("/api/versions"));
    const auto waited = Clock::now() - asked;
    ok &= expectStatus("request beside silent connections", answered, 401);
    // Two seconds is well under the read time-out. A request that had to wait for a silent
    // connection to expire would take close to 5 seconds and be caught here.
    if (waited > 2s) {
        std::cerr << "  a request beside " << kSilentConnections << " silent connections waited "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()
                  << " ms\n";
        ok = false;
    }

    int stillOpen = 0;
    // One deadline for all connections: the loop takes about 8 seconds at most in total, not 8 for
    // each of the 40.
    const auto deadline = opened + kReadTimeout + kCloseSlack;
    for (const int fd : silent) {
        // Once the deadline has passed this is negative and is raised to 0 below, because poll
        // takes a negative time-out as "wait for ever".
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd wait{fd, POLLIN, 0};
        ::poll(&wait, 1, static_cast<int>(std::max<long long>(0, left.count())));
        char byte = 0;
        // A connection the service closed reads end-of-file (or a reset) at once.
        const auto n = ::recv(fd, &byte, 1, MSG_DONTWAIT);
        // Only "nothing to read yet" means still open. End-of-file returns 0, and a reset sets
        // another errno, so both count as closed.
        stillOpen += n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? 1 : 0;
        ::close(fd);
    }
    if (stillOpen > 0) {
        std::cerr
            << "  " << stillOpen << " silent connections still open after "
            << std::chrono::duration_cast<std::chrono::seconds>(kReadTimeout + kCloseSlack).count()
            << " s\n";
        ok = false;
    }
    return ok;
}

// Runs last: it uses up this address's registrations.
bool registrationIsThrottled() {
    auto client = makeClient();
    // Must be larger than the registrations the service still allows at this point, or no refusal
    // would be seen.
    constexpr int kAttempts = 30;
    int firstRefused = -1;
    for (int i = 0; i < kAttempts; ++i) {
        const int got = registerAccount(*client, uniqueName());
        if (got == 429 && firstRefused < 0)
            firstRefused = i;
        // A refusal has to last: the run 200, 429, 200 fails, since the limit let a later attempt
        // through.
        if (got == 200 && firstRefused >= 0)
            return expectStatus("registration after a refusal", got, 429);
        // Anything but success or throttling, a lost connection included, says nothing about the
        // limit and ends the check.
        if (got != 200 && got != 429)
            return expectStatus("registration", got, 200);
    }
    // Passes if at least one attempt got 429; otherwise a 200 is reported where 429 was expected.
    return expectStatus("registrations past the limit", firstRefused < 0 ? 200 : 429, 429);
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: service_limits PORT\n";
        return 2;
    }
    g_port = std::atoi(argv[1]);
    // Writing to a connection the service has already closed would otherwise kill this program;
    // now the write fails with an error instead.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::pair<const char*, std::function<bool()>>> checks = {
        {"a burst of wrong sign-ins gets exactly the limit through", burstOfWrongSignIns},
        {"over-long passwords are refused before counting", overlongPasswordsAreNotCounted},
        {"error report fields have size limits", errorReportFieldsHaveLimits},
        {"conflicting Content-Length is refused", conflictingContentLengthIsRefused},
        {"silent connections hold no one up and are closed", silentConnectionsHoldNoOne},
        {"registration is throttled", registrationIsThrottled},
    };
    int failures = 0;
    for (const auto& [name, check] : checks) {
        const auto started = Clock::now();
        // Stays false if the check throws, so an exception counts as a failure and the remaining
        // checks still run.
        bool passed = false;
        try {
            passed = check();
        } catch (const std::exception& error) {
            std::cerr << "  " << error.what() << "\n";
        }
        std::cout
            << (passed ? "PASS " : "FAIL ") << name << " ("
            << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count()
            << " ms)" << std::endl;
        failures += passed ? 0 : 1;
    }
    // Exit codes: 0 when all checks passed, 1 when one failed, 2 for wrong usage.
    return failures == 0 ? 0 : 1;
}
