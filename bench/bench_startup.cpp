// Start-up to the dashboard's first frame, and exit, as whole processes: the application
// (signed out, empty database, first frame saved and quit) against the floor, a minimal Qt Quick
// Controls window that does the same. Runs alternate, one of each at a time, after a warm-up
// pair. Prints wall-clock time, processor time and peak resident memory of each, min / median /
// max, and the ratios pair by pair. Goals: first frame within 1.3 times the floor, resident
// memory within 1.5 times. `--application FILE` times another build of the application.
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kPairs = 5;

struct Run {
    double wallMs = 0;
    double cpuMs = 0;
    double residentMb = 0;
    int status = 0;
};

// One process from start to exit, with the kernel's own accounting of it.
Run runOnce(const QStringList& command, const QProcessEnvironment& environment) {
    std::vector<QByteArray> argBytes;
    for (const QString& arg : command)
        argBytes.push_back(arg.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& arg : argBytes)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> envBytes;
    for (const QString& entry : environment.toStringList())
        envBytes.push_back(entry.toLocal8Bit());
    std::vector<char*> envp;
    for (QByteArray& entry : envBytes)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        run.status = -1;
        return run;
    }
    posix_spawn_file_actions_destroy(&actions);
    struct rusage usage {};
    wait4(pid, &run.status, 0, &usage);
    run.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    run.residentMb = usage.ru_maxrss / 1024.0;
    return run;
}

void printSpread(const char* what, QList<double> values, const char* unit) {
    std::sort(values.begin(), values.end());
    std::printf("  %-40s min %8.2f  median %8.2f  max %8.2f %s\n", what, values.first(),
                values[values.size() / 2], values.last(), unit);
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QString binary = QStringLiteral(STUDYQUILL_HOST_BINARY);
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "--application") == 0)
            binary = QString::fromLocal8Bit(argv[i + 1]);
    }
    QTemporaryDir home;
    const QString screenshot = home.filePath(QStringLiteral("first-frame.png"));
    QFile env(home.filePath(QStringLiteral(".env")));
    if (!env.open(QIODevice::WriteOnly) || env.write("QUESTION_KEY=bench-key-0123456789\n") < 0)
        return 1;
    env.close();
    // A signed-out first start in folders of its own; the service is unreachable at once.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("STUDYQUILL_ENV_FILE"), env.fileName());
    environment.insert(QStringLiteral("STUDYQUILL_DOCUMENTS_DIR"), home.path());
    environment.insert(QStringLiteral("STUDYQUILL_SERVICE_HOST"), QStringLiteral("127.0.0.1:9"));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    const QStringList application = {binary, QStringLiteral("--screenshot"), screenshot,
                                     QStringLiteral("--exit-after-screenshot")};
    const QStringList floor = {QStringLiteral(STUDYQUILL_MINIMAL_WINDOW),
                               QStringLiteral("--screenshot"), screenshot};

    runOnce(application, environment); // the first start creates the database
    runOnce(floor, environment);
    QList<double> appWall, appCpu, appMemory, floorWall, floorCpu, floorMemory;
    QList<double> wallRatio, cpuRatio, memoryRatio;
    for (int pair = 0; pair < kPairs; ++pair) {
        const Run a = runOnce(application, environment);
        const Run b = runOnce(floor, environment);
        if (a.status != 0 || b.status != 0) {
            std::printf("a run failed (application status %d, floor status %d)\n", a.status,
                        b.status);
            return 1;
        }
        appWall << a.wallMs;
        appCpu << a.cpuMs;
        appMemory << a.residentMb;
        floorWall << b.wallMs;
        floorCpu << b.cpuMs;
        floorMemory << b.residentMb;
        wallRatio << a.wallMs / b.wallMs;
        cpuRatio << a.cpuMs / b.cpuMs;
        memoryRatio << a.residentMb / b.residentMb;
    }
    std::printf("start-up to the first frame and exit, %d runs each, alternating:\n", kPairs);
    printSpread("application, wall clock", appWall, "ms");
    printSpread("floor, minimal window, wall clock", floorWall, "ms");
    printSpread("application / floor, wall (goal: 1.3)", wallRatio, "");
    printSpread("application, processor", appCpu, "ms");
    printSpread("floor, minimal window, processor", floorCpu, "ms");
    printSpread("application / floor, processor", cpuRatio, "");
    printSpread("application, peak resident", appMemory, "MB");
    printSpread("floor, minimal window, peak resident", floorMemory, "MB");
    printSpread("application / floor, memory (goal: 1.5)", memoryRatio, "");
    return 0;
}
