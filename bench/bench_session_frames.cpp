// Paging through a 180-question, four-subject computer-based test (next, previous, palette
// jumps, tab switches, choosing options) with every formula already typeset and cached: the time
// from each step to the frame that shows it, in the application's session screen against a
// floor, the least a Qt Quick window does to show the same change (a plain QML page whose texts,
// option texts and palette colours are set from C++). Three runs of each, interleaved floor then
// application; prints the longest and the median step of each run, min / median / max over the
// runs, and the ratio of the longest steps. Goal: no step of the application over 16 ms, judged
// on the worst case.
#include "frame_timing.h"
#include "session_bench_setup.h"
#include "support/reference_service.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using frame_timing::summarise;
using frame_timing::timeToFrame;

constexpr int kRuns = 3;
constexpr double kGoalMs = 16.0;

// One step of the walk: which subject, which question, and what is done there.
struct Step {
    enum Kind { Choose, Next, Previous, Jump, Tab } kind;
    int value = 0;
};

// The same walk for both: per subject, its tab, then choosing and moving on through every
// question, back five, and five palette jumps.
std::vector<Step> walk(const QList<int>& counts, int run) {
    std::vector<Step> steps;
    for (int subject = 0; subject < counts.size(); ++subject) {
        steps.push_back({Step::Tab, subject});
        for (int question = 0; question < counts[subject]; ++question) {
            steps.push_back({Step::Choose, (question + run) % 4});
            steps.push_back({Step::Next, 0});
        }
        for (int back = 0; back < 5; ++back)
            steps.push_back({Step::Previous, 0});
        for (int jump = 0; jump < 5; ++jump)
            steps.push_back({Step::Jump, (jump * 7 + run) % counts[subject]});
    }
    return steps;
}

// Longest and median step of each kind, so a slow kind stands out.
void printByKind(const char* who, const std::vector<Step>& steps,
                 const std::vector<double>& times) {
    static const char* const names[] = {"choose", "next", "previous", "jump", "tab"};
    std::printf("  %-12s", who);
    for (int kind = Step::Choose; kind <= Step::Tab; ++kind) {
        std::vector<double> ofKind;
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (steps[i].kind == kind)
                ofKind.push_back(times[i]);
        const frame_timing::Summary pass = summarise(ofKind);
        std::printf(" %s %.1f/%.1f", names[kind], pass.median, pass.longest);
    }
    std::printf(" (median/longest ms)\n");
}

// The floor: the page's texts and palette set directly.
const char* kFloorPage = R"(
import QtQuick
Rectangle {
    width: 1280; height: 720; color: "white"
    property string question
    property var options: []
    property string position
    property var answered: []
    Column {
        x: 340; y: 80; width: 600; spacing: 12
        Text { width: parent.width; wrapMode: Text.Wrap; font.pixelSize: 16; text: question }
        Repeater {
            model: options
            Text {
                required property string modelData
                width: 600; wrapMode: Text.Wrap; font.pixelSize: 16; text: modelData
            }
        }
        Text { font.pixelSize: 15; text: position }
        Row {
            Repeater {
                model: answered.length
                Rectangle {
                    required property int index
                    width: 40; height: 40
                    color: answered[index] ? "green" : "#e0e0e0"
                }
            }
        }
    }
})";

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    ReferenceService service;
    if (!service.start()) {
        std::fprintf(stderr, "the reference service did not start: %s\n",
                     qPrintable(service.error()));
        return 1;
    }

    UiHarness ui(1280, 720);
    SessionController* session = session_bench::openTest(ui);
    if (!session) {
        std::fprintf(stderr, "the session did not open: %s\n", qPrintable(ui.error()));
        return 1;
    }
    const QList<FetchedSet> sets = ui.app()->holder<QuestionProvider>()->fetchedQuestions();
    QList<int> counts;
    for (const FetchedSet& set : sets)
        counts << int(set.questions.size());

    // Warm-up: every question shown once, so that every formula is typeset and cached.
    for (int subject = 0; subject < counts.size(); ++subject) {
        session->selectSubject(subject);
        for (int question = 0; question < counts[subject]; ++question) {
            session->jump(question);
            if (!session_bench::waitForPage(ui)) {
                std::fprintf(stderr, "the formulas of %d/%d never arrived\n", subject, question);
                return 1;
            }
        }
    }

    const std::unique_ptr<QQuickView> floorView = frame_timing::showFloorPage(kFloorPage);
    if (!floorView)
        return 1;
    QObject* floorPage = floorView->rootObject();

    QList<frame_timing::Summary> floors;
    QList<frame_timing::Summary> measured;
    for (int run = 0; run < kRuns; ++run) {
        const std::vector<Step> steps = walk(counts, run);

        // Floor: the same walk over the same texts, set directly.
        std::vector<double> times;
        int subject = 0;
        int question = 0;
        QList<QVariantList> answered;
        for (int count : counts)
            answered << QVariantList(count, false);
        for (const Step& step : steps) {
            times.push_back(timeToFrame(floorView.get(), [&] {
                const int count = counts[subject];
                switch (step.kind) {
                case Step::Tab:
                    subject = step.value;
                    question = 0;
                    break;
                case Step::Choose:
                    answered[subject][question] = true;
                    break;
                case Step::Next:
                    question = std::min(question + 1, count - 1);
                    break;
                case Step::Previous:
                    question = std::max(question - 1, 0);
                    break;
                case Step::Jump:
                    question = step.value;
                    break;
                }
                const Question& shown = sets[subject].questions[question];
                QVariantList options;
                for (const Option& option : shown.options())
                    options << option.text();
                floorPage->setProperty("question", shown.text());
                floorPage->setProperty("options", options);
                floorPage->setProperty("position",
                                       QStringLiteral("%1 of %2").arg(question + 1).arg(count));
                floorPage->setProperty("answered", answered[subject]);
            }));
        }
        floors << summarise(times);
        const std::vector<double> floorTimes = times;

        times.clear();
        for (const Step& step : steps) {
            times.push_back(timeToFrame(ui.window(), [&] {
                switch (step.kind) {
                case Step::Tab:
                    session->selectSubject(step.value);
                    session->jump(0);
                    break;
                case Step::Choose:
                    session->choose(step.value);
                    break;
                case Step::Next:
                    session->next();
                    break;
                case Step::Previous:
                    session->previous();
                    break;
                case Step::Jump:
                    session->jump(step.value);
                    break;
                }
            }));
        }
        measured << summarise(times);
        printByKind("floor", steps, floorTimes);
        printByKind("application", steps, times);
        std::printf("run %d (%zu steps): floor longest %6.2f ms median %5.2f ms | application "
                    "longest %6.2f ms median %5.2f ms | ratio of longest %5.2f\n",
                    run + 1, steps.size(), floors.last().longest, floors.last().median,
                    measured.last().longest, measured.last().median,
                    measured.last().longest / floors.last().longest);
        std::fflush(stdout);
    }

    auto spread = [](const char* what, QList<double> values) {
        std::sort(values.begin(), values.end());
        std::printf("  %-34s min %7.2f  median %7.2f  max %7.2f\n", what, values.first(),
                    values[values.size() / 2], values.last());
    };
    QList<double> floorLongest, appLongest, appMedian, ratios;
    for (int run = 0; run < kRuns; ++run) {
        floorLongest << floors[run].longest;
        appLongest << measured[run].longest;
        appMedian << measured[run].median;
        ratios << measured[run].longest / floors[run].longest;
    }
    std::printf("over %d runs:\n", kRuns);
    spread("floor, longest step (ms)", floorLongest);
    spread("application, longest step (ms)", appLongest);
    spread("application, median step (ms)", appMedian);
    spread("ratio of longest steps", ratios);
    const double worst = *std::max_element(appLongest.begin(), appLongest.end());
    std::printf("goal: no step over %.0f ms; worst %.2f ms: %s\n", kGoalMs, worst,
                worst <= kGoalMs ? "met" : "NOT met");
    return 0;
}
