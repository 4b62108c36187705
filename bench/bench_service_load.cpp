// Load on the reference service over loopback TLS: 50 clients fetching a question list while 25
// others sign in with real accounts (interactive Argon2id cost), each client on its own
// keep-alive connection. The floor, measured in the same run and interleaved with the mixed
// load, is the same 50 clients asking the smallest authenticated endpoint (/api/versions) with
// nothing else running. Also one client alone on the question list, which shows per-request
// delays that concurrency hides. Prints requests per second, p50 and p99 of each group, and
// the ratio of the question list's p99 to the floor's p99.
// BENCH_SERVICE_BINARY in the environment measures another build of the service (arguments
// are ignored, as scripts/bench passes its own to every program).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <httplib.h>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#ifndef STUDYQUILL_SERVICE_BINARY
#define STUDYQUILL_SERVICE_BINARY "studyquill-service"
#endif
#ifndef STUDYQUILL_SERVICE_SEED_DIR
#define STUDYQUILL_SERVICE_SEED_DIR "service/seed"
#endif

namespace {
using nlohmann::json;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kListClients = 50;
constexpr int kSignInClients = 25;
constexpr int kRequestsPerListClient = 40;
constexpr int kSignInsPerClient = 4;
constexpr int kSoloRequests = 100;
constexpr int kRounds = 2;
// Every phase stops here whatever is left, so a stalled service cannot hang the run.
constexpr auto kPhaseBudget = std::chrono::seconds(60);
const std::string kBenchPassword = "bench-password-1";

// The service in its own process, on a throwaway data folder and a seed folder that adds the
// sign-in accounts to the shipped content.
class ServiceProcess {
public:
    ServiceProcess(const std::string& binary, const fs::path& seedDir) {
        char pattern[] = "/tmp/bench_service_XXXXXX";
        if (!::mkdtemp(pattern))
            throw std::runtime_error("no temporary folder");
        m_dir = pattern;
        writeSeed(seedDir);
        int out[2];
        if (::pipe(out) != 0)
            throw std::runtime_error("pipe failed");
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            const std::string data = (m_dir / "data").string();
            const std::string seed = (m_dir / "seed").string();
            ::execl(binary.c_str(), binary.c_str(), "--port", "0", "--data-dir", data.c_str(),
                    "--seed-dir", seed.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        std::string line;
        char c = 0;
        while (::read(out[0], &c, 1) == 1 && c != '\n')
            line += c;
        ::close(out[0]);
        const auto colon = line.rfind(':');
        if (line.rfind("listening on https://", 0) != 0 || colon == std::string::npos)
            throw std::runtime_error("the service did not start: '" + line + "'");
        m_port = std::stoi(line.substr(colon + 1));
    }

    ~ServiceProcess() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    int port() const { return m_port; }
    std::string certificate() const { return (m_dir / "data" / "cert.pem").string(); }
    static std::string email(int i) { return "bench" + std::to_string(i) + "@example.com"; }

private:
    void writeSeed(const fs::path& shipped) {
        const fs::path seed = m_dir / "seed";
        fs::create_directories(seed);
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "users.json")
                fs::create_directory_symlink(fs::absolute(entry.path()),
                                             seed / entry.path().filename());
        // The shipped accounts stay: other seed files (the forum's posts) name their authors.
        json users = json::array();
        if (std::ifstream shippedUsers(shipped / "users.json"); shippedUsers)
            users = json::parse(shippedUsers);
        for (int i = 0; i < kSignInClients; ++i)
            users.push_back({{"username", "bench_" + std::to_string(i)},
                             {"name", "Bench Student"},
                             {"email", email(i)},
                             {"password", kBenchPassword},
                             {"status", 0},
                             {"can_review", 0}});
        std::ofstream(seed / "users.json") << users.dump(2);
    }

    fs::path m_dir;
    pid_t m_pid = -1;
    int m_port = 0;
};

std::unique_ptr<httplib::SSLClient> connect(const ServiceProcess& service) {
    auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", service.port());
    client->set_ca_cert_path(service.certificate().c_str());
    client->enable_server_certificate_verification(true);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    client->set_connection_timeout(10);
    client->set_read_timeout(30);
    client->set_write_timeout(10);
    return client;
}

// The answer times of one group of clients, over every round it ran.
struct Group {
    std::mutex mutex;
    std::vector<double> millis;
    int failures = 0;
    // Time from the start of each phase to the group's last answer in it, summed.
    double seconds = 0;
    Clock::time_point lastAnswer;

    void add(double ms, bool ok) {
        std::lock_guard lock(mutex);
        if (ok)
            millis.push_back(ms);
        else
            ++failures;
        lastAnswer = Clock::now();
    }
};

// Runs `clients` at once; each group's rate counts the time until its own last answer, so a
// slow group does not dilute a fast one's rate.
void runTogether(std::vector<std::function<void()>> clients, std::vector<Group*> groups) {
    const auto started = Clock::now();
    std::vector<std::thread> threads;
    for (auto& client : clients)
        threads.emplace_back(std::move(client));
    for (auto& thread : threads)
        thread.join();
    for (Group* group : groups)
        if (group->lastAnswer > started)
            group->seconds += std::chrono::duration<double>(group->lastAnswer - started).count();
}

struct Figures {
    std::size_t requests = 0;
    double perSecond = 0;
    double p50 = 0;
    double p99 = 0;
};

Figures figures(const Group& group) {
    Figures result;
    auto values = group.millis;
    std::sort(values.begin(), values.end());
    result.requests = values.size();
    if (values.empty())
        return result;
    const auto at = [&](double q) {
        return values[std::min(values.size() - 1, static_cast<std::size_t>(q * values.size()))];
    };
    result.p50 = at(0.50);
    result.p99 = at(0.99);
    result.perSecond = group.seconds > 0 ? static_cast<double>(values.size()) / group.seconds : 0;
    return result;
}

// Runs `count` requests from one client; `request` answers whether the call succeeded.
template <class Request>
void clientLoop(const ServiceProcess& service, Group& group, int count, Clock::time_point deadline,
                Request request) {
    auto client = connect(service);
    for (int i = 0; i < count && Clock::now() < deadline; ++i) {
        const auto started = Clock::now();
        const bool ok = request(*client);
        group.add(std::chrono::duration<double, std::milli>(Clock::now() - started).count(), ok);
        if (!ok)
            client = connect(service);
    }
}

std::string signIn(httplib::SSLClient& client, const std::string& email,
                   const std::string& password) {
    const json body = {{"email", email}, {"password", password}};
    const auto answer = client.Post("/api/login", body.dump(), "application/json");
    if (!answer || answer->status != 200)
        return {};
    return json::parse(answer->body).at("token").get<std::string>();
}

// The newest paper of the first UTME subject with questions: the list the clients fetch.
std::string questionListPath(httplib::SSLClient& client, const std::string& token) {
    const auto answer = client.Get("/api/utme/subjects/questions", {{"Authorization", token}});
    if (!answer || answer->status != 200)
        throw std::runtime_error("no subject list");
    for (const auto& subject : json::parse(answer->body))
        if (subject.contains("years") && !subject["years"].empty())
            return "/api/utme/questions/" + std::to_string(subject["id"].get<long long>()) + "/" +
                   subject["years"][0].dump();
    throw std::runtime_error("the bank has no UTME paper");
}

bool fetch(httplib::SSLClient& client, const std::string& path, const std::string& token) {
    const auto answer = client.Get(path, {{"Authorization", token}});
    return answer && answer->status == 200;
}

// The floor: the list clients alone, on the smallest authenticated answer.
void runFloor(const ServiceProcess& service, const std::string& token, Group& floor) {
    const auto deadline = Clock::now() + kPhaseBudget;
    std::vector<std::function<void()>> clients;
    for (int i = 0; i < kListClients; ++i)
        clients.emplace_back([&] {
            clientLoop(service, floor, kRequestsPerListClient, deadline,
                       [&](httplib::SSLClient& c) { return fetch(c, "/api/versions", token); });
        });
    runTogether(std::move(clients), {&floor});
}

void runMixed(const ServiceProcess& service, const std::string& token, const std::string& path,
              Group& lists, Group& signIns) {
    const auto deadline = Clock::now() + kPhaseBudget;
    std::vector<std::function<void()>> clients;
    for (int i = 0; i < kListClients; ++i)
        clients.emplace_back([&] {
            clientLoop(service, lists, kRequestsPerListClient, deadline,
                       [&](httplib::SSLClient& c) { return fetch(c, path, token); });
        });
    for (int i = 0; i < kSignInClients; ++i)
        clients.emplace_back([&, i] {
            clientLoop(service, signIns, kSignInsPerClient, deadline,
                       [&, i](httplib::SSLClient& c) {
                           return !signIn(c, ServiceProcess::email(i), kBenchPassword).empty();
                       });
        });
    runTogether(std::move(clients), {&lists, &signIns});
}

void print(const char* label, Group& group) {
    const Figures f = figures(group);
    std::printf("%-36s %6zu ok %4d failed %9.1f req/s   p50 %8.2f ms   p99 %8.2f ms\n", label,
                f.requests, group.failures, f.perSecond, f.p50, f.p99);
}
} // namespace

int main() {
    std::signal(SIGPIPE, SIG_IGN);
    const char* chosen = std::getenv("BENCH_SERVICE_BINARY");
    const std::string binary = chosen && *chosen ? chosen : STUDYQUILL_SERVICE_BINARY;
    const fs::path seedDir = STUDYQUILL_SERVICE_SEED_DIR;
    try {
        ServiceProcess service(binary, seedDir);
        auto setup = connect(service);
        const std::string token = signIn(*setup, ServiceProcess::email(0), kBenchPassword);
        if (token.empty())
            throw std::runtime_error("the bench account cannot sign in");
        const std::string path = questionListPath(*setup, token);

        Group solo;
        runTogether({[&] {
                        clientLoop(service, solo, kSoloRequests, Clock::now() + kPhaseBudget,
                                   [&](httplib::SSLClient& c) { return fetch(c, path, token); });
                    }},
                    {&solo});

        Group floor, lists, signIns;
        for (int round = 0; round < kRounds; ++round) {
            runFloor(service, token, floor);
            runMixed(service, token, path, lists, signIns);
        }

        std::printf("question list %s, %d list clients, %d sign-in clients, %d rounds\n",
                    path.c_str(), kListClients, kSignInClients, kRounds);
        print("one client alone, question list", solo);
        print("floor: 50 clients on /api/versions", floor);
        print("50 clients on the question list", lists);
        print("25 clients signing in", signIns);
        const double floorP99 = figures(floor).p99;
        const double listP99 = figures(lists).p99;
        if (floorP99 > 0)
            std::printf("question list p99 / floor p99: %.2f\n", listP99 / floorP99);
        return lists.failures + signIns.failures + floor.failures + solo.failures == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "bench_service_load: " << error.what() << "\n";
        return 1;
    }
}
