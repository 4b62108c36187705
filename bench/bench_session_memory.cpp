// Resident memory with a computer-based test open (180 questions of four subjects, formulas and
// pictures drawn) against the floor, bench/minimal_window: a Qt Quick Controls window showing a
// label and a button, both as whole processes measured by the kernel (peak resident set). Three
// runs of each, interleaved; min / median / max and the ratio of the medians. Goal: within 2.5
// times the floor.
//
// `bench_session_memory --session` is the measured process itself: it opens the test against
// the reference service the parent started, waits for the page, and exits.
#include "process_run.h"
#include "session_bench_setup.h"
#include "support/reference_service.h"

#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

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
        const bench::ProcessRun floorRun = bench::runProcess({STUDYQUILL_MINIMAL_WINDOW});
        const bench::ProcessRun sessionRun = bench::runProcess({self, QStringLiteral("--session")});
        if (!floorRun.succeeded() || !sessionRun.succeeded()) {
            std::fprintf(stderr, "run %d failed (floor status %d, session status %d)\n", run + 1,
                         floorRun.status, sessionRun.status);
            return 1;
        }
        const double floor = floorRun.residentMb;
        const double session = sessionRun.residentMb;
        floors << floor;
        sessions << session;
        ratios << session / floor;
        std::printf("run %d: minimal window %.1f MB, session open %.1f MB, ratio %.2f\n", run + 1,
                    floor, session, session / floor);
        std::fflush(stdout);
    }
    std::printf("peak resident memory over %d runs (MB):\n", kRuns);
    bench::printSpread("minimal window (floor)", floors, "MB");
    bench::printSpread("computer-based test open", sessions, "MB");
    bench::printSpread("ratio", ratios);
    std::sort(ratios.begin(), ratios.end());
    std::printf("goal: within %.1f times; median %.2f, worst %.2f: %s\n", kGoal,
                ratios[ratios.size() / 2], ratios.last(),
                ratios.last() <= kGoal ? "met" : "NOT met");
    return 0;
}
