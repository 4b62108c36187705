// Start-up to the dashboard's first frame, and exit, as whole processes: the application
// (signed out, empty database, first frame saved and quit) against the floor, a minimal Qt Quick
// Controls window that does the same. Runs alternate, one of each at a time, after a warm-up
// pair. Prints wall-clock time, processor time and peak resident memory of each, min / median /
// max, and the ratios pair by pair. Goals: first frame within 1.3 times the floor, resident
// memory within 1.5 times. `--application FILE` times another build of the application.
#include "process_run.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Nine pairs: on a shared machine a run can take a quarter longer than the one before it, and
// five pairs left the median ratio swinging by several hundredths between invocations.
constexpr int kPairs = 9;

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
    QProcessEnvironment environmentVariables = QProcessEnvironment::systemEnvironment();
    environmentVariables.insert(QStringLiteral("HOME"), home.path());
    environmentVariables.insert(QStringLiteral("XDG_CACHE_HOME"),
                                home.filePath(QStringLiteral("cache")));
    environmentVariables.insert(QStringLiteral("XDG_CONFIG_HOME"),
                                home.filePath(QStringLiteral("config")));
    environmentVariables.insert(QStringLiteral("XDG_DATA_HOME"),
                                home.filePath(QStringLiteral("data")));
    environmentVariables.insert(QStringLiteral("STUDYQUILL_ENV_FILE"), env.fileName());
    environmentVariables.insert(QStringLiteral("STUDYQUILL_DOCUMENTS_DIR"), home.path());
    environmentVariables.insert(QStringLiteral("STUDYQUILL_SERVICE_HOST"),
                                QStringLiteral("127.0.0.1:9"));
    if (!environmentVariables.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environmentVariables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    const QStringList environment = environmentVariables.toStringList();
    const QStringList application = {binary, QStringLiteral("--screenshot"), screenshot,
                                     QStringLiteral("--exit-after-screenshot")};
    const QStringList floor = {QStringLiteral(STUDYQUILL_MINIMAL_WINDOW),
                               QStringLiteral("--screenshot"), screenshot};

    bench::runProcess(application, environment); // the first start creates the database
    bench::runProcess(floor, environment);
    QList<double> appWall, appCpu, appMemory, floorWall, floorCpu, floorMemory;
    QList<double> wallRatio, cpuRatio, memoryRatio;
    for (int pair = 0; pair < kPairs; ++pair) {
        const bench::ProcessRun a = bench::runProcess(application, environment);
        const bench::ProcessRun b = bench::runProcess(floor, environment);
        if (!a.succeeded() || !b.succeeded()) {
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
    bench::printSpread("application, wall clock", appWall, "ms");
    bench::printSpread("floor, minimal window, wall clock", floorWall, "ms");
    bench::printSpread("application / floor, wall (goal: 1.3)", wallRatio, "");
    bench::printSpread("application, processor", appCpu, "ms");
    bench::printSpread("floor, minimal window, processor", floorCpu, "ms");
    bench::printSpread("application / floor, processor", cpuRatio, "");
    bench::printSpread("application, peak resident", appMemory, "MB");
    bench::printSpread("floor, minimal window, peak resident", floorMemory, "MB");
    bench::printSpread("application / floor, memory (goal: 1.5)", memoryRatio, "");
    return 0;
}
