// The program on Qt alone: it opens the engine, registers the platform plug-ins, loads the
// application from data/app.so and runs the event loop until the window closes.
#include "host/qt_host.h"

#include "host/register_plugins.h"
#include "host/startup_refusal.h"
#include "platform/fake_plugins.h"
#include "platform/host_context.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLibrary>
#include <QQmlEngine>
#include <QQuickWindow>
#include <cstdio>
#include <thread>

namespace {

// Options of the host itself; every argument still reaches the application unchanged.
struct HostOptions {
    QString screenshotPath;           // --screenshot FILE: save the first frame as PNG
    bool exitAfterScreenshot = false; // --exit-after-screenshot
    bool selfTest = false;            // --self-test: every screen against fake plug-ins
};

HostOptions parseOptions(const QStringList& arguments) {
    HostOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--screenshot") && i + 1 < arguments.size())
            options.screenshotPath = arguments[++i];
        else if (arguments[i] == QLatin1String("--exit-after-screenshot"))
            options.exitAfterScreenshot = true;
        else if (arguments[i] == QLatin1String("--self-test"))
            options.selfTest = true;
    }
    return options;
}

// The application's library looks up its own symbols in itself first. Loaded last, it would
// otherwise search every library the program has loaded before finding each of the thousands
// of metatype, vtable and QML-cache entries it defines, and that search is a good part of
// loading it. It shares no global data with the host, which calls only its entry. The address
// sanitizer replaces malloc for the whole process and refuses such libraries, so its builds
// bind the usual way.
QLibrary::LoadHints applicationLoadHints() {
#if defined(__SANITIZE_ADDRESS__)
    return {};
#else
    return QLibrary::DeepBindHint;
#endif
}

int refuse(const QString& message, bool unattended) {
    std::fprintf(stderr, "studyquill: %s\n", qPrintable(message));
    std::fflush(stderr);
    host::refuseStartup(message, unattended);
    return QApplication::exec();
}

} // namespace

namespace host {

int runQtHost(int argc, char** argv) {
    // The self-test draws its screens offscreen unless a platform is asked for.
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--self-test") == 0 && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    // The system's font list takes some milliseconds to read, and the first screen needs it only
    // once its QML is loaded: it is read on another core meanwhile (the font database is
    // thread-safe; whoever needs it first waits for it).
    const std::jthread readFontList([] { (void)QFontDatabase::families(); });
    QApplication::setApplicationName(QStringLiteral("studyquill"));
    QApplication::setOrganizationName(QStringLiteral("Studyquill"));
    QApplication::setApplicationVersion(QStringLiteral(STUDYQUILL_VERSION));

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    const HostOptions options = parseOptions(arguments);
    const QString dataDir =
        QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("data"));

    QLibrary library(QDir(dataDir).filePath(QStringLiteral("app.so")));
    library.setLoadHints(applicationLoadHints());
    auto entry = reinterpret_cast<platform::AppEntry>(library.resolve(platform::kAppEntryName));
    if (!entry)
        return refuse(QStringLiteral("cannot load the application: %1").arg(library.errorString()),
                      options.exitAfterScreenshot);

    QQmlEngine engine;
    fakes::FakePlatform selfTestPlatform;
    platform::PluginRegistry plugins;
    if (!options.selfTest) {
        host::registerPlugins(
            plugins, QDir(dataDir).filePath(QStringLiteral("assets")), [&options](QWindow* window) {
                if (options.screenshotPath.isEmpty())
                    return;
                auto* quick = qobject_cast<QQuickWindow*>(window);
                if (quick && quick->grabWindow().save(options.screenshotPath))
                    std::printf("screenshot: %s\n", qPrintable(options.screenshotPath));
                else
                    std::fprintf(stderr, "studyquill: cannot save the screenshot %s\n",
                                 qPrintable(options.screenshotPath));
                std::fflush(stdout);
                if (options.exitAfterScreenshot)
                    QApplication::quit();
            });
    }

    const platform::HostContext context{
        &engine, options.selfTest ? &selfTestPlatform.registry : &plugins, arguments, dataDir,
        [&options](const QString& reason) {
            host::refuseStartup(reason, options.exitAfterScreenshot);
        }};
    entry(&context);
    return QApplication::exec();
}

} // namespace host
