// Writes PNGs of the shell's screens, each in the light and the dark theme and at the desktop
// (1280x720) and mobile (400x800) sizes, using the real QML module offscreen against the
// reference service. Usage: studyquill_screenshots DIR
#include "routes/navigator.h"
#include "support/reference_service.h"
#include "support/screen_harness.h"

#include <QGuiApplication>
#include <QDir>
#include <QImage>
#include <cstdio>
#include <functional>

namespace {

struct Shot {
    QString name;
    std::function<void(UiHarness&)> prepare;
};

struct Size {
    QString name;
    int width;
    int height;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    ReferenceService service;
    if (!service.start()) {
        std::fprintf(stderr, "the reference service did not start: %s\n", qPrintable(service.error()));
        return 1;
    }

    const QList<Shot> shots = {
        {"dashboard-signed-out", [](UiHarness&) {}},
        {"entry", [](UiHarness& ui) { ui.navigator()->push("/entry"); }},
        {"login", [](UiHarness& ui) { ui.navigator()->push("/login"); }},
        {"registration", [](UiHarness& ui) { ui.navigator()->push("/register"); }},
        {"settings", [](UiHarness& ui) { ui.navigator()->push("/settings"); }},
        {"unknown-route", [](UiHarness& ui) { ui.navigator()->push("/articles"); }},
    };
    const QList<Size> sizes = {{"desktop", 1280, 720}, {"mobile", 400, 800}};
    int failures = 0;
    for (const Shot& shot : shots) {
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
                const QString file = out.filePath(QStringLiteral("%1-%2-%3.png")
                                                      .arg(shot.name, size.name,
                                                           theme ? QStringLiteral("dark")
                                                                 : QStringLiteral("light")));
                if (!ui.window()->grabWindow().save(file)) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                    ++failures;
                    continue;
                }
                std::printf("%s\n", qPrintable(file));
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
