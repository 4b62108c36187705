// Resident memory with a computer-based test open (180 questions of four subjects, formulas and
// pictures drawn) against the floor, bench/minimal_window: a Qt Quick Controls window showing a
// label and a button, both as whole processes measured by the kernel (peak resident set). Three
// runs of each, interleaved; min / median / max and the ratio of the medians. Goal: within 2.5
// times the floor.
//
// `bench_session_memory --session` is the measured process itself: it opens the test against
// the reference service the parent started, waits for the page, and exits.
#include "session_bench_setup.h"
#include "support/reference_service.h"

#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRuns = 3;
constexpr double kGoal = 2.5;

int sessionProcess(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    UiHarness ui(1280, 720);
    if (!session_bench::openTest(ui) || !session_bench::waitForPage(ui))
        return 1;
    ui.settle(5);
    return 0;
}

// Peak resident memory of one whole process in MB; negative when it failed.
double peakResidentMb(const QStringList& command) {
    std::vector<QByteArray> bytes;
    for (const QString& arg : command)
        bytes.push_back(arg.toLocal8Bit());
    std::vector<char*> args;
    for (QByteArray& arg : bytes)
        args.push_back(arg.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss / 1024.0;
}

void spread(const char* what, QList<double> values) {
    std::sort(values.begin(), values.end());
    std::printf("  %-32s min %8.1f  median %8.1f  max %8.1f\n", what, values.first(),
                values[values.size() / 2], values.last());
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && qstrcmp(argv[1], "--session") == 0)
        return sessionProcess(argc, argv);

    QCoreApplication application(argc, argv);
    // The service is a process of its own: its memory is not the application's.
    ReferenceService service;
    if (!service.start()) {
        std::fprintf(stderr, "the reference service did not start: %s\n",
                     qPrintable(service.error()));
        return 1;
    }
    const QString self = QCoreApplication::applicationFilePath();
    QList<double> floors, sessions, ratios;
    for (int run = 0; run < kRuns; ++run) {
        const double floor = peakResidentMb({STUDYQUILL_MINIMAL_WINDOW});
        const double session = peakResidentMb({self, QStringLiteral("--session")});
        if (floor <= 0 || session <= 0) {
            std::fprintf(stderr, "run %d failed (floor %.1f, session %.1f)\n", run + 1, floor,
                         session);
            return 1;
        }
        floors << floor;
        sessions << session;
        ratios << session / floor;
        std::printf("run %d: minimal window %.1f MB, session open %.1f MB, ratio %.2f\n", run + 1,
                    floor, session, session / floor);
        std::fflush(stdout);
    }
    std::printf("peak resident memory over %d runs (MB):\n", kRuns);
    spread("minimal window (floor)", floors);
    spread("computer-based test open", sessions);
    spread("ratio", ratios);
    std::sort(ratios.begin(), ratios.end());
    std::printf("goal: within %.1f times; median %.2f, worst %.2f: %s\n", kGoal,
                ratios[ratios.size() / 2], ratios.last(),
                ratios.last() <= kGoal ? "met" : "NOT met");
    return 0;
}
