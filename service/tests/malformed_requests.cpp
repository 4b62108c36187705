// Sends a bounded run of malformed and hostile requests to a running studyquill-service and
// checks that each is refused with a 4xx JSON answer and that the service still serves
// ordinary requests afterwards. Usage: service_malformed_requests PORT
// MALFORMED_VERBOSE=1 in the environment prints each answer's status and time.
#include "raw_connection.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <httplib.h>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {
using nlohmann::json;
using namespace std::string_literals;

// Each worker goes through the whole list, so each case is sent three times, while the main thread
// sends the raw requests beside them.
constexpr int kThreads = 3;
// Looked at only by runCases, between requests; the raw requests are bounded by their fixed list.
constexpr auto kTimeBudget = std::chrono::seconds(90);

// One request for send to build. buildCases fills it by position, so a change in the order of the
// fields would silently move values between the string members.
struct Case {
    // Used only in failure and trace output, never sent.
    std::string name;
    std::string method;
    std::string path;
    std::string body;
    // When true, send adds the session's token. Cases that bring their own Authorization header
    // leave it false, so that only the forged one goes out.
    bool authenticated = false;
    std::string contentType = "application/json";
    httplib::Headers extraHeaders = {};
};

// What signUp learns about the checking account; the threads share it and only read it.
struct Session {
    std::string token;
    // Used to build paths to the account itself and to an id that isn't its own.
    long long userId = 0;
};

std::unique_ptr<httplib::SSLClient> makeClient(int port) {
    auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", port);
    // This program checks survival, not identity; the certificate is throwaway anyway.
    client->enable_server_certificate_verification(false);
    // These limits turn a hung service into a missing answer, which runCases records as a failure.
    client->set_connection_timeout(5);
    client->set_read_timeout(15);
    client->set_write_timeout(15);
    return client;
}

// Fills in the request by hand because the method may be any text, such as FOO or BREW, which the
// client's Get and Post calls can't express.
httplib::Result send(httplib::SSLClient& client, const Case& c, const std::string& token) {
    httplib::Request request;
    request.method = c.method;
    request.path = c.path;
    request.headers = c.extraHeaders;
    request.headers.emplace("Accept", "application/json");
    if (c.authenticated)
        request.headers.emplace("Authorization", token);
    // A POST or PATCH gets a Content-Type even with an empty body, so the "empty" cases test the
    // missing body and not a missing header. A DELETE without a body gets none.
    if (!c.body.empty() || c.method == "POST" || c.method == "PATCH") {
        request.body = c.body;
        request.headers.emplace("Content-Type", c.contentType);
    }
    return client.send(request);
}

// Registers an account, then signs in with it: the id comes from the first answer and the token
// from the second. Any failure throws, and main ends with 1, since without a session the
// authenticated cases would prove nothing.
Session signUp(httplib::SSLClient& client) {
    // The process id and the last five digits of the clock keep names from separate runs apart:
    // process 4321 at count 123456789 gives 4321_56789.
    const std::string suffix =
        std::to_string(::getpid()) + "_" +
        std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 100000);
    const json account = {{"name", "Malformed Checker"},
                          {"username", "checker_" + suffix},
                          {"email", "checker_" + suffix + "@example.com"},
                          {"password", "correct-horse-1"}};
    const auto registered = client.Post("/api/register", account.dump(), "application/json");
    if (!registered || registered->status != 200)
        throw std::runtime_error("registration of the checking account failed");
    const json credentials = {{"email", account["email"]}, {"password", account["password"]}};
    const auto login = client.Post("/api/login", credentials.dump(), "application/json");
    if (!login || login->status != 200)
        throw std::runtime_error("sign-in of the checking account failed");
    Session session;
    session.token = json::parse(login->body).at("token").get<std::string>();
    session.userId = json::parse(registered->body).at("id").get<long long>();
    return session;
}

// Builds the list the workers share. Each entry must be one the service answers with a 4xx for
// this session; a request that could rightly succeed would be reported as a failure.
std::vector<Case> buildCases(const Session& session) {
    const std::string self = std::to_string(session.userId);
    // An id far from the account's own: account 7 gives 100007. Whether or not such a user exists,
    // changing or deleting it must be refused.
    const std::string other = std::to_string(session.userId + 100000);
    struct BodyEndpoint {
        std::string method, path;
        bool authenticated;
    };
    // Endpoints marked true need a signed-in user. They get the real token so that the refusal is
    // about the body and not about missing credentials.
    const std::vector<BodyEndpoint> bodyEndpoints = {
        {"POST", "/api/login", false},
        {"POST", "/api/register", false},
        {"POST", "/api/password/code", false},
        {"POST", "/api/password/reset", false},
        {"POST", "/api/password/update", true},
        {"PATCH", "/api/users/device-version", true},
        {"PATCH", "/api/users/" + self, true},
        {"PATCH", "/api/users/waec/" + self, true},
        {"POST", "/api/log", true},
    };
    // Two kinds of bad body: text that isn't valid JSON, and valid JSON that isn't an object, such
    // as 42 or null. The deep ones test that nesting can't exhaust the parser's stack.
    const std::vector<std::pair<std::string, std::string>> badBodies = {
        {"empty", ""},
        {"truncated object", "{"},
        {"truncated array", "["},
        {"bare word", "nul"},
        {"missing value", R"({"email":})"},
        {"invalid utf-8", "\xff\xfe\xfd"},
        {"array", "[1,2,3]"},
        {"string", "\"text\""},
        {"number", "42"},
        {"null", "null"},
        {"deep arrays", std::string(100000, '[')},
        {"deep objects",
         [] {
             // Each round adds 5 characters, so 20000 rounds give 100000 bytes, as long as the
             // deep arrays. Nothing is closed, so the text is also incomplete.
             std::string text;
             for (int i = 0; i < 20000; ++i)
                 text += "{\"a\":";
             return text;
         }()},
    };

    // The loops below pair each of the 9 endpoints with each of the 12 bodies, which makes 108
    // cases.
    std::vector<Case> cases;
    for (const auto& endpoint : bodyEndpoints)
        for (const auto& [name, body] : badBodies)
            cases.push_back({endpoint.path + " with " + name, endpoint.method, endpoint.path, body,
                             endpoint.authenticated});

    // Wrong field types and values, per endpoint.
    const std::vector<std::tuple<std::string, std::string, bool, std::string>> fieldCases = {
        {"POST", "/api/login", false, R"({"email":5,"password":"x"})"},
        {"POST", "/api/login", false, R"({"email":"a@example.com","password":[]})"},
        {"POST", "/api/login", false, R"({"email":null,"password":null})"},
        {"POST", "/api/login", false, R"({"email":"a@example.com"})"},
        {"POST", "/api/login", false,
         R"({"email":"nobody@example.com","password":"wrong-password"})"},
        {"POST", "/api/login", false,
         json{{"email", "a@example.com"}, {"password", std::string(5000, 'p')}}.dump()},
        {"POST", "/api/register", false, R"({})"},
        {"POST", "/api/register", false,
         R"({"name":5,"username":"u","email":"e@example.com","password":"longenough"})"},
        {"POST", "/api/register", false,
         R"({"name":"Ok Name","username":"bad name!","email":"e@example.com","password":"longenough"})"},
        {"POST", "/api/register", false,
         R"({"name":"Ok Name","username":"fine_name","email":"not-an-email","password":"longenough"})"},
        {"POST", "/api/register", false,
         R"({"name":"Ok Name","username":"fine_name","email":"e@example.com","password":"short"})"},
        {"POST", "/api/register", false,
         R"({"name":"Ok-Name","username":"fine_name","email":"e@example.com","password":"longenough"})"},
        {"POST", "/api/password/code", false, R"({"email":123})"},
        {"POST", "/api/password/code", false, R"({"email":"not-an-email"})"},
        {"POST", "/api/password/reset", false, R"({"code":"123456","password":"longenough1"})"},
        {"POST", "/api/password/reset", false, R"({"code":1.5,"password":"longenough1"})"},
        {"POST", "/api/password/reset", false, R"({"code":1e300,"password":"longenough1"})"},
        {"POST", "/api/password/reset", false, R"({"code":123456})"},
        {"POST", "/api/password/reset", false, R"({"code":123456,"password":"short"})"},
        {"POST", "/api/password/update", true, R"({"old_password":1,"password":"longenough1"})"},
        {"POST", "/api/password/update", true,
         R"({"old_password":"wrong-password","password":"longenough1"})"},
        {"PATCH", "/api/users/device-version", true, R"({"platform":5,"version":"1.2.0"})"},
        {"PATCH", "/api/users/device-version", true, R"({"platform":"","version":""})"},
        {"PATCH", "/api/users/device-version", true,
         json{{"platform", std::string(200, 'W')}, {"version", "1"}}.dump()},
        {"PATCH", "/api/users/" + self, true, R"({"name":"Bad-Name"})"},
        {"PATCH", "/api/users/" + self, true, R"({"username":"no spaces allowed"})"},
        {"PATCH", "/api/users/" + self, true, R"({"subject_id_one":"x"})"},
        {"PATCH", "/api/users/" + self, true, R"({"subject_id_two":-3})"},
        {"PATCH", "/api/users/" + self, true, R"({"subject_id_three":1.5})"},
        {"PATCH", "/api/users/" + self, true, R"({"fcm_token":5})"},
        {"PATCH", "/api/users/" + self, true, R"({"username":"ada_obi"})"},
        {"PATCH", "/api/users/waec/" + self, true, R"({"sub_waec_one":"x"})"},
        {"PATCH", "/api/users/waec/" + self, true, R"({"sub_waec_eight":[1]})"},
        {"POST", "/api/log", true, R"({"exception":5})"},
        {"POST", "/api/log", true, R"({"stack":{"a":1}})"},
        {"PATCH", "/api/users/" + other, true, R"({"name":"Someone Else"})"},
        {"PATCH", "/api/users/waec/" + other, true, R"({"sub_waec_one":1})"},
        {"DELETE", "/api/users/" + other, true, ""},
    };
    // The tuples hold method, path, sign-in flag and body, while Case wants the body before the
    // flag. Cutting the body to 60 characters keeps the 5000-character password out of the
    // messages.
    for (const auto& [method, path, authenticated, body] : fieldCases)
        cases.push_back(
            {method + " " + path + " " + body.substr(0, 60), method, path, body, authenticated});

    // Missing or forged credentials.
    for (const std::string& header : std::vector<std::string>{
             "", "Bearer", "Bearer ", "Basic YWRhOnB3", "Bearer " + std::string(64, 'z'),
             "Bearer " + std::string(1000, 'a'), "Bearer " + std::string(64, 'a'),
             "bearer\t" + std::string(64, 'b')}) {
        // Eight headers on four paths make 32 cases. The flag stays false so that the real token
        // is never sent beside the forged value, which would blur what was refused.
        for (const std::string path :
             {"/api/users/auth", "/api/versions", "/api/configs", "/api/infos"})
            cases.push_back({"GET " + path + " with Authorization '" + header.substr(0, 20) + "'",
                             "GET",
                             path,
                             "",
                             false,
                             "application/json",
                             {{"Authorization", header}}});
    }

    // Paths that match nothing, and segments that are not identifiers.
    for (const std::string& path : std::vector<std::string>{
             "/", "/api", "/api/", "/api/unknown", "/api/users", "/api/users/abc", "/api/users/-1",
             "/api/users/99999999999999999999999", "/api/users/1/extra", "/api/users/email/",
             "/api/users/email/nobody%40example.com", "/api/users/username/%00",
             "/api/users/email/%FF%FE", "/api/users/username/no_such_user_here",
             "/../../etc/passwd", "/api/versions/../../x", "/api/" + std::string(7000, 'x'),
             "/api/users/email/" + std::string(7000, 'e'), "/api/%"}) {
        // Sent with the real token, so a refusal comes from the path or method and not from
        // missing credentials. The names are cut because two of the paths hold 7000 repeated
        // characters.
        for (const std::string method : {"GET", "PATCH", "DELETE"})
            cases.push_back({method + " " + path.substr(0, 60), method, path, "", true});
    }
    // The path exists for POST, so only the method is wrong here: two standard ones the login
    // doesn't take and two that are no usual HTTP methods.
    for (const std::string method : {"PUT", "OPTIONS", "FOO", "BREW"})
        cases.push_back({method + " /api/login", method, "/api/login", "{}", false});

    // Bodies the service will not decode.
    cases.push_back({"form-encoded login", "POST", "/api/login", "email=a&password=b", false,
                     "application/x-www-form-urlencoded"});
    // The body never contains the boundary that its Content-Type announces.
    cases.push_back({"broken multipart", "POST", "/api/login", "garbage", false,
                     "multipart/form-data; boundary=xyz"});
    // The body starts with the two bytes that mark gzip data, but what follows can't be unpacked.
    cases.push_back({"gzip login",
                     "POST",
                     "/api/login",
                     "\x1f\x8b garbage",
                     false,
                     "application/json",
                     {{"Content-Encoding", "gzip"}}});
    return cases;
}

// Shared by the workers and the main thread. While the workers run, failures is changed only
// through fail; main reads it without the lock, but only after joining them.
struct Tally {
    // Guards failures and also keeps the lines printed by trace from mixing.
    std::mutex mutex;
    std::vector<std::string> failures;
    // Atomic because both runCases and runRawCases count here without taking the mutex.
    std::atomic<int> requests{0};

    // Takes the mutex itself, so it must not be called by code that already holds it; the mutex
    // isn't recursive.
    void fail(const std::string& what) {
        std::lock_guard lock(mutex);
        failures.push_back(what);
    }
};

// Prints one answer when MALFORMED_VERBOSE is set.
void trace(Tally& tally, const std::string& status, std::chrono::steady_clock::time_point started,
           const std::string& name) {
    if (!std::getenv("MALFORMED_VERBOSE"))
        return;
    // Measured before the lock is taken, so that waiting for another thread's output isn't counted
    // as answer time.
    const auto elapsed = std::chrono::steady_clock::now() - started;
    std::lock_guard lock(tally.mutex);
    std::cerr << status << ' '
              << std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() << "ms  "
              << name.substr(0, 100) << "\n";
}

// With exceptions turned off, broken JSON gives a discarded value, which is not an object. An
// empty or HTML body therefore returns false and doesn't throw inside a worker thread.
bool isJsonMessage(const std::string& body) {
    const json parsed = json::parse(body, nullptr, false);
    return parsed.is_object() && parsed.contains("message") && parsed["message"].is_string();
}

void runCases(int port, const std::vector<Case>& cases, const Session& session, Tally& tally,
              std::chrono::steady_clock::time_point deadline) {
    // Each worker has its own client, so the workers load the service over separate connections.
    auto client = makeClient(port);
    for (const auto& c : cases) {
        // Recorded as a failure, so that cases left out can't look like a pass. The check sits
        // between requests, so one already under way may run past the deadline by its own
        // time-outs.
        if (std::chrono::steady_clock::now() > deadline) {
            tally.fail("time budget spent before all cases ran");
            return;
        }
        const auto started = std::chrono::steady_clock::now();
        const auto result = send(*client, c, session.token);
        ++tally.requests;
        trace(tally, result ? std::to_string(result->status) : "none", started, c.name);
        // No answer at all is a failure too: even hostile input has to get a status. The new
        // client lets the next case start on a clean connection, so one drop isn't blamed on the
        // cases after it.
        if (!result) {
            tally.fail(c.name + ": no answer (" + httplib::to_string(result.error()) + ")");
            client = makeClient(port);
            continue;
        }
        // A 200 means that bad input was accepted and a 500 that it broke something; both fail. A
        // 4xx must also carry a JSON object with a text message, so an error page from a lower
        // layer is caught.
        if (result->status < 400 || result->status > 499)
            tally.fail(c.name + ": status " + std::to_string(result->status));
        else if (!isJsonMessage(result->body))
            tally.fail(c.name +
                       ": answer is not {\"message\": ...}: " + result->body.substr(0, 80));
    }
}

// Requests no client library sends: broken request lines and headers, lying lengths, an
// oversized body, chunked bodies, and plain bytes on the TLS port.
void runRawCases(int port, Tally& tally) {
    // Nine MiB, 9437184 bytes, really sent with a matching length. The "declared huge body" case
    // instead announces 999999999 bytes and sends 2.
    const std::string oversized(9 * 1024 * 1024, 'x');
    // Written out byte by byte, line endings included, since nothing corrects them on the way. The
    // s suffix on the last entry matters: without it the string would end at the NUL, after "GET
    // /api/".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"garbage request line", "GARBAGE\r\n\r\n"},
        // The client library would not read the body of an answer to CONNECT.
        {"CONNECT method", "CONNECT /api/login HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"},
        {"unknown protocol version",
         "GET /api/versions HTTP/9.9\r\nHost: x\r\nConnection: close\r\n\r\n"},
        {"declared huge body", "POST /api/login HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                               "Content-Length: 999999999\r\n\r\n{}"},
        {"oversized body",
         "POST /api/login HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: " +
             std::to_string(oversized.size()) + "\r\n\r\n" + oversized},
        {"negative length", "POST /api/login HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                            "Content-Length: -5\r\n\r\n{}"},
        {"chunked body", "POST /api/login HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                         "Transfer-Encoding: chunked\r\n\r\nFFFFFFFF\r\nabc"},
        {"header without colon",
         "GET /api/versions HTTP/1.1\r\nHost x\r\nConnection: close\r\n\r\n"},
        {"very long header", "GET /api/versions HTTP/1.1\r\nHost: x\r\nX-Long: " +
                                 std::string(20000, 'h') + "\r\nConnection: close\r\n\r\n"},
        {"very long target", "GET /" + std::string(20000, 't') + " HTTP/1.1\r\nHost: x\r\n\r\n"},
        {"nul in request line", "GET /api/\0versions HTTP/1.1\r\nHost: x\r\n\r\n"s},
    };
    for (const auto& [name, bytes] : cases) {
        const auto started = std::chrono::steady_clock::now();
        const std::string answer = exchangeOverTls(port, bytes);
        ++tally.requests;
        // Only the status line is traced. If there is no carriage return, find gives npos and the
        // whole answer is used.
        trace(tally, answer.substr(0, answer.find('\r')), started, "raw " + name);
        // rfind from position 0 tests for a prefix. An empty answer fails it, so hanging up
        // without a status isn't accepted here. The body isn't examined, unlike in runCases.
        if (answer.rfind("HTTP/1.1 4", 0) != 0)
            tally.fail("raw " + name + ": expected a 4xx status line, got '" +
                       answer.substr(0, 40) + "'");
    }
    // Not TLS at all: the handshake fails and the connection is dropped.
    for (const std::string& bytes : {"GET / HTTP/1.1\r\n\r\n"s, "\x16\x03\x01\x00"s, ""s}) {
        // There is no HTTP answer to judge, so nothing is checked at this point; whether the
        // service survived shows in stillServes. The s suffix keeps the NUL at the end of the
        // second string.
        sendPlainBytes(port, bytes);
        ++tally.requests;
    }
}

// Runs after all the bad requests, over a new connection but with the same token. It so shows both
// that the service still accepts connections and that the session outlived the attempts to change
// the account.
bool stillServes(int port, const Session& session) {
    auto client = makeClient(port);
    const auto versions = client->Get("/api/versions", {{"Authorization", session.token}});
    // The status is tested first, so the body is only read when there is an answer. A body that
    // can't be parsed counts as not being a list.
    if (!versions || versions->status != 200 ||
        !json::parse(versions->body, nullptr, false).is_array()) {
        std::cerr << "GET /api/versions no longer answers 200 with a list\n";
        return false;
    }
    // Asks for the signed-in user, which a service that only answers the version list would fail.
    const auto user = client->Get("/api/users/auth", {{"Authorization", session.token}});
    if (!user || user->status != 200) {
        std::cerr << "GET /api/users/auth no longer answers 200\n";
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: service_malformed_requests PORT\n";
        return 2;
    }
    const int port = std::atoi(argv[1]);
    // The service may hang up on a request it refuses while the body is still being sent.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        // Signing up comes first because the cases need the account's id and token, and because a
        // service that can't do this much isn't worth testing further.
        auto client = makeClient(port);
        const Session session = signUp(*client);
        const auto cases = buildCases(session);
        // Set after signing up and building the list, so that neither uses up the workers' time.
        const auto deadline = std::chrono::steady_clock::now() + kTimeBudget;

        Tally tally;
        std::vector<std::thread> workers;
        // The workers hold references to cases, session, tally and deadline, so they have to be
        // joined before any of these goes out of scope.
        for (int i = 0; i < kThreads; ++i)
            workers.emplace_back([&] { runCases(port, cases, session, tally, deadline); });
        // Runs on the main thread while the workers are busy, so the service meets the broken
        // connections and the ordinary ones at the same time.
        runRawCases(port, tally);
        for (auto& worker : workers)
            worker.join();

        for (const auto& failure : tally.failures)
            std::cerr << "FAIL " << failure << "\n";
        // Has to come after the joins; earlier it would test a service still under load and miss
        // harm done by the last requests.
        const bool serving = stillServes(port, session);
        std::cout << tally.requests << " malformed requests, " << tally.failures.size()
                  << " refused wrongly, "
                  << (serving ? "service still serving" : "service NOT serving") << std::endl;
        // Success needs both: each request refused properly and the service still answering. A
        // service that refuses everything and then stops working gives 1.
        return tally.failures.empty() && serving ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "service_malformed_requests: " << error.what() << "\n";
        return 1;
    }
}
