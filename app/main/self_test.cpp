/*
 * Shows the screens of both route tables in a temporary profile and turns the QML warnings logged
 * meanwhile into an exit code. run() sets up the environment, the plug-ins and the settings rows,
 * then awaits visit() for one table after the other. visit() makes its own engine, MyApp and
 * window, and after each step empties a WarningLog, whose message handler collects the lines. The
 * tables must not be visited at the same time, because WarningLog and MyApp both keep static
 * state.
 */
#include "main/self_test.h"

#include "helpers/database/database_helper.h"
#include "helpers/secrets/env_config.h"
#include "helpers/secrets/key_store.h"
#include "main/my_app.h"
#include "main/startup.h"
#include "models/server_config.h"
#include "models/setting.h"
#include "providers/theme_provider.h"
#include "render/formula_image_provider.h"
#include "routes/navigator.h"

#include <QDir>
#include <QMetaType>
#include <QMutex>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <memory>
#include <qcoro/qcorotimer.h>
#include <utility>

using namespace std::chrono_literals;

namespace {

// The QML warnings (and worse) logged while one exists, besides their usual printing: messages
// that point into a .qml file, as the engine writes them. Other failures (a service that is not
// there) are the holders' business, not the screens'.
class WarningLog {
public:
    // One at a time: the lines and the previous handler are static, and a second log would save
    // record() as its own previous handler and call it without end.
    WarningLog() {
        QMutexLocker lock(&s_mutex);
        s_lines.clear();
        s_previous = qInstallMessageHandler(record);
    }
    ~WarningLog() { qInstallMessageHandler(s_previous); }
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    // The lines logged since the last call.
    QStringList take() {
        QMutexLocker lock(&s_mutex);
        return std::exchange(s_lines, {});
    }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        // The word boundary makes the file name end there: "Page.qml:12" matches, "Page.qmlc" does
        // not.
        static const QRegularExpression qmlPlace(QStringLiteral("\\.qml\\b"));
        if (type != QtDebugMsg && type != QtInfoMsg && text.contains(qmlPlace)) {
            // Messages can come from any thread, so the list is locked; the lock ends before the
            // previous handler is called.
            QMutexLocker lock(&s_mutex);
            s_lines << text;
        }
        if (s_previous)
            s_previous(type, context, text);
    }

    static inline QMutex s_mutex;
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

// Lets the stack views build what was asked and the window lay it out and draw it.
QCoro::Task<> settle(QQuickWindow* window) {
    // Sleeping returns to the event loop, so queued work can run. An exposed window is then
    // rendered at once by grabWindow(), and the second sleep lets what that drawing queued run
    // before the caller collects the warnings.
    co_await QCoro::sleepFor(20ms);
    if (window->isExposed())
        window->grabWindow();
    co_await QCoro::sleepFor(10ms);
}

QString randomKey() {
    QByteArray bytes(16, Qt::Uninitialized);
    // Fills the 16 bytes as four 32-bit words, which become 32 hexadecimal digits.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()),
                                          bytes.size() / int(sizeof(quint32)));
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

QVariant SelfTest::sampleArgument(const Route& route) {
    switch (route.argument) {
    case RouteArgument::None:
        return {};
    case RouteArgument::QuestionCount:
        return QVariantMap{{QStringLiteral("questions_count"), 40}};
    case RouteArgument::Record:
    case RouteArgument::OptionalRecord: {
        const QMetaType type = QMetaType::fromName(route.recordType.toLatin1());
        return type.isValid() ? QVariant(type) : QVariant();
    }
    }
    return {};
}

bool SelfTest::requested(const QStringList& arguments) {
    return arguments.contains(QLatin1String(kOption));
}

QList<SelfTest::Table> SelfTest::routeTables() {
    return {{QStringLiteral("desktop"), MRoute::desktopRoutes(), true, QSize(1280, 720)},
            {QStringLiteral("mobile"), MRoute::mobileRoutes(), false, QSize(400, 800)}};
}

// The table is taken by value, so the coroutine keeps its own copy across each co_await.
QCoro::Task<QStringList> SelfTest::visit(Table table) {
    // Declared before the engine and the window, so it still records while they are destroyed,
    // also on the early return.
    WarningLog log;
    QStringList warnings;
    auto note = [&](const QString& shown) {
        // take() empties the log, so a line is put down to the step just shown and reported once.
        for (const QString& line : log.take())
            warnings << QStringLiteral("%1 %2: %3").arg(table.name, shown, line);
    };

    auto engine = std::make_unique<QQmlEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine->addImageProvider(QLatin1String(FormulaImageProvider::kId),
                             new FormulaImageProvider(std::make_shared<FormulaRenderer>()));
    // The engine is the parent, so engine.reset() below also deletes this root and its holders
    // before the next table's visit makes another.
    auto* app = new MyApp(Setting::getTheme(), engine.get());
    Navigator* navigator = app->holder<Navigator>();
    navigator->startWith(table.routes, table.desktop);

    QQmlComponent component(
        engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Studyquill/qml/main/StartScreen.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    // Null when the component cannot be created and also when its root is not a QQuickWindow. The
    // extra line makes the self-test fail even if nothing was logged.
    if (!window) {
        note(QStringLiteral("StartScreen"));
        warnings << QStringLiteral("%1: StartScreen cannot be built: %2")
                        .arg(table.name, component.errorString());
        co_return warnings;
    }
    window->resize(table.size);
    window->show();
    co_await settle(window.get());
    note(QStringLiteral("/"));

    for (const bool dark : {false, true}) {
        app->holder<ThemeProvider>()->setMode(dark);
        for (const Route& route : std::as_const(table.routes)) {
            navigator->go(route.path, SelfTest::sampleArgument(route));
            co_await settle(window.get());
            note(route.path);
        }
        navigator->go(QStringLiteral("/settings"));
        navigator->openDialog(QStringLiteral("resetData"));
        navigator->openDialog(QStringLiteral("deleteAccount"));
        navigator->showLoading(QStringLiteral("Checking the screens..."));
        co_await settle(window.get());
        note(QStringLiteral("the dialogs"));
        navigator->go(QStringLiteral("/"));
        co_await settle(window.get());
        note(QStringLiteral("/"));
    }
    // The window goes before the engine that built it, and the last note catches what either logs
    // while closing.
    window.reset();
    engine.reset();
    note(QStringLiteral("closing"));
    co_return warnings;
}

QCoro::Task<int> SelfTest::run(platform::HostContext host) {
    // A profile of its own: a fresh database, key file and scrambling key, and no service (the
    // address is a closed loopback port), so the user's data is never read or changed.
    QTemporaryDir profile;
    if (!profile.isValid()) {
        std::fprintf(stderr, "studyquill: self-test: no temporary folder\n");
        co_return 1;
    }
    const QDir dir(profile.path());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    qputenv("STUDYQUILL_KEY_STORE", "file");
    qputenv("STUDYQUILL_SERVICE_HOST", "127.0.0.1:9");
    KeyStore::forget();
    DBHelper::setDatabasePath(dir.filePath(QString::fromLatin1(DBHelper::kFileName)));
    EnvConfig::loadFromText(QStringLiteral("QUESTION_KEY=") + randomKey());

    // Single steps are called instead of Startup::run(), which would also install the error
    // reporter, prepare the host's window and load the configuration file.
    Startup startup(host);
    startup.useMaterialStyle();
    startup.connectPlugins();
    startup.registerFonts();
    Setting::setSettings();
    ServerConfig::insert();

    QStringList warnings;
    int screens = 0;
    for (const Table& table : routeTables()) {
        warnings << co_await visit(table);
        // Counts routes, not visits: tables of 20 and 15 routes give 35, although each route is
        // shown once per theme.
        screens += int(table.routes.size());
    }
    // Closed before the return destroys the temporary profile, which removes the folder the
    // database lies in.
    DBHelper::close();
    if (!warnings.isEmpty()) {
        std::fprintf(stderr, "studyquill: self-test failed with %d QML warnings:\n",
                     int(warnings.size()));
        for (const QString& warning : std::as_const(warnings))
            std::fprintf(stderr, "  %s\n", qPrintable(warning));
        co_return 1;
    }
    std::printf("studyquill: self-test passed: %d routes in 2 tables, both themes, no QML "
                "warning\n",
                screens);
    co_return 0;
}
