// Writes PNGs of the shell's screens, each in the light and the dark theme and at the desktop
// (1280x720) and mobile (400x800) sizes, and of the page of bank questions (one per kind of
// markup) at those widths, as tall as the page, using the real QML module offscreen against the
// reference service. Usage: studyquill_screenshots DIR
#include "providers/user_provider.h"
#include "routes/navigator.h"
#include "support/reference_service.h"
#include "support/screen_harness.h"
#include "support/session_screen_fixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <qcoro/qcorotask.h>

namespace {

struct Shot {
    QString name;
    std::function<void(UiHarness&)> prepare;
};

// Signs in with a seed account of the reference service, as the login screen does.
void signIn(UiHarness& ui) {
    QCoro::waitFor(ui.app()->holder<UserProvider>()->loginTask(
        QStringLiteral("ada.obi@example.com"), QStringLiteral("practise-daily-1")));
    ui.navigator()->go(QStringLiteral("/"));
}

struct Size {
    QString name;
    int width;
    int height;
};

// The page of bank questions, signed in, once every sample, formula and picture is there, in a
// window as tall as the page.
bool grabQuestions(const Size& size, int theme, const QString& file) {
    UiHarness ui(size.width, size.height, theme);
    ui.prepare();
    QCoro::waitFor(ui.app()->holder<UserProvider>()->loginTask(
        QStringLiteral("ada.obi@example.com"), QStringLiteral("practise-daily-1")));
    if (!ui.loadPage(QStringLiteral("qrc:/qt/qml/Studyquill/qml/render/MarkupSamplesPage.qml"))) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(ui.error()));
        return false;
    }
    QQuickItem* page = qobject_cast<QQuickView*>(ui.window())->rootObject();
    auto ready = [&] {
        ui.settle(1);
        return page->property("sampleCount").toInt() > 0 && ui.imagesReady();
    };
    if (!QTest::qWaitFor(ready, 120000)) {
        std::fprintf(stderr, "%s: the samples, formulas or picture never arrived\n",
                     qPrintable(file));
        return false;
    }
    ui.window()->resize(
        size.width, std::max(size.height, int(std::ceil(page->property("fullHeight").toReal()))));
    if (!QTest::qWaitFor(ready, 120000)) {
        std::fprintf(stderr, "%s: the formulas were not drawn again\n", qPrintable(file));
        return false;
    }
    ui.settle(3);
    if (!ui.window()->grabWindow().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

// The first question of the subject shown that `wanted` picks, or 0.
int firstWhere(UiHarness& ui, const QString& track,
               const std::function<bool(const Question&)>& wanted) {
    SessionController* session = session_screen::sessionOf(ui);
    const auto& sets = session_screen::holderOf(ui, track)->fetchedQuestions();
    const QList<Question>& questions = sets.at(session->subjectIndex()).questions;
    for (int i = 0; i < questions.size(); ++i) {
        if (wanted(questions[i]))
            return i;
    }
    return 0;
}

struct SessionShot {
    QString name;
    QString track;
    QList<Paper> papers;
    QString mode;
    // Moves to the question to show and opens what the picture is about.
    std::function<void(UiHarness&, SessionController*)> arrange;
};

// The question session screens: practice on a picture, the test with its count-down on a
// formula, WAEC theory with the answer open, post-UTME on an open passage, the confirmation
// dialog and the calculator over a table.
int grabSessions(const QDir& out, const Size& size, int theme, const QString& only) {
    const QList<SessionShot> shots = {
        {"session-practice",
         "utme",
         {{2, 2024}, {3, 2024}},
         "practice",
         [](UiHarness& ui, SessionController* s) {
             s->selectSubject(1);
             s->jump(
                 firstWhere(ui, "utme", [](const Question& q) { return !q.image().isEmpty(); }));
             s->choose(2);
         }},
        {"session-cbt",
         "utme",
         {{8, 2024}, {2, 2024}, {3, 2024}, {12, 2024}},
         "utme",
         [](UiHarness& ui, SessionController* s) {
             for (int i = 0; i < 12; ++i) {
                 s->choose(i % 4);
                 s->next();
             }
             s->selectSubject(1);
             s->jump(firstWhere(ui, "utme", [](const Question& q) {
                 return q.text().contains(QLatin1String("\\frac"));
             }));
             s->choose(1);
         }},
        {"session-waec-theory",
         "waec",
         {{3, 2024}},
         "theory",
         [](UiHarness&, SessionController* s) { s->toggleAnswer(); }},
        {"session-putme",
         "putme",
         {{8, 2025}},
         "objective",
         [](UiHarness& ui, SessionController* s) {
             s->jump(
                 firstWhere(ui, "putme", [](const Question& q) { return !q.article().isEmpty(); }));
             s->togglePassage();
         }},
        {"session-confirm",
         "utme",
         {{2, 2024}, {3, 2024}},
         "utme",
         [](UiHarness&, SessionController* s) {
             for (int i = 0; i < 25; ++i) {
                 s->choose(i % 4);
                 s->next();
             }
             s->askSubmit();
         }},
        {"session-calculator",
         "utme",
         {{2, 2024}},
         "utme",
         [](UiHarness& ui, SessionController* s) {
             s->jump(
                 firstWhere(ui, "utme", [](const Question& q) { return !q.qTable().isEmpty(); }));
             ui.settle();
             ui.click(QStringLiteral("calculatorButton"));
             ui.settle();
             for (char key : {'1', '2', '*', '1', '5', '+', '8'})
                 QTest::keyClick(ui.window(), key);
         }},
    };
    int failures = 0;
    for (const SessionShot& shot : shots) {
        if (!shot.name.startsWith(only))
            continue;
        UiHarness ui(size.width, size.height, theme);
        if (!session_screen::signedInFrame(ui) ||
            !session_screen::openSession(ui, shot.track, shot.papers, shot.mode)) {
            std::fprintf(stderr, "%s: the session did not open\n", qPrintable(shot.name));
            ++failures;
            continue;
        }
        shot.arrange(ui, session_screen::sessionOf(ui));
        ui.settle(6);
        if (!QTest::qWaitFor(
                [&] {
                    ui.settle(1);
                    return ui.imagesReady();
                },
                60000))
            std::fprintf(stderr, "%s: a formula or picture never arrived\n", qPrintable(shot.name));
        QTest::qWait(600); // the page's slide and the palette's scroll
        ui.settle(3);
        const QString file =
            out.filePath(QStringLiteral("%1-%2-%3.png")
                             .arg(shot.name, size.name,
                                  theme ? QStringLiteral("dark") : QStringLiteral("light")));
        if (!ui.window()->grabWindow().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            ++failures;
            continue;
        }
        std::printf("%s\n", qPrintable(file));
    }
    return failures;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIR [NAME-PREFIX]\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Only the pictures whose names begin with this ("session", "questions", …).
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // Question pictures are cached in a folder of this run, not the user's cache.
    const QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    ReferenceService service;
    if (!service.start()) {
        std::fprintf(stderr, "the reference service did not start: %s\n",
                     qPrintable(service.error()));
        return 1;
    }

    const QList<Shot> shots = {
        {"dashboard-signed-out", [](UiHarness&) {}},
        {"dashboard-signed-in", [](UiHarness& ui) { signIn(ui); }},
        {"entry", [](UiHarness& ui) { ui.navigator()->push("/entry"); }},
        {"login", [](UiHarness& ui) { ui.navigator()->push("/login"); }},
        {"registration", [](UiHarness& ui) { ui.navigator()->push("/register"); }},
        {"settings",
         [](UiHarness& ui) {
             signIn(ui);
             ui.navigator()->push("/settings");
         }},
        {"unknown-route", [](UiHarness& ui) { ui.navigator()->push("/articles"); }},
    };
    const QList<Size> sizes = {{"desktop", 1280, 720}, {"mobile", 400, 800}};
    int failures = 0;
    for (const Shot& shot : shots) {
        if (!shot.name.startsWith(only))
            continue;
        for (const Size& size : sizes) {
            for (int theme : {0, 1}) {
                UiHarness ui(size.width, size.height, theme);
                if (!ui.load()) {
                    std::fprintf(stderr, "%s: %s\n", qPrintable(shot.name), qPrintable(ui.error()));
                    ++failures;
                    continue;
                }
                shot.prepare(ui);
                ui.settle(6);
                // Notices and the version banner arrive from the service after the page is built.
                QTest::qWait(400);
                ui.settle(3);
                const QString file = out.filePath(
                    QStringLiteral("%1-%2-%3.png")
                        .arg(shot.name, size.name,
                             theme ? QStringLiteral("dark") : QStringLiteral("light")));
                if (!ui.window()->grabWindow().save(file)) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                    ++failures;
                    continue;
                }
                std::printf("%s\n", qPrintable(file));
            }
        }
    }
    for (const Size& size : sizes) {
        for (int theme : {0, 1}) {
            const QString name =
                QStringLiteral("questions%1-%2.png")
                    .arg(size.name == QLatin1String("desktop") ? QString()
                                                               : QLatin1Char('-') + size.name,
                         theme ? QStringLiteral("dark") : QStringLiteral("light"));
            if (name.startsWith(only) && !grabQuestions(size, theme, out.filePath(name)))
                ++failures;
        }
    }
    for (const Size& size : sizes) {
        for (int theme : {0, 1})
            failures += grabSessions(out, size, theme, only);
    }
    return failures == 0 ? 0 : 1;
}
