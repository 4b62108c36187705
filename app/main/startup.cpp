#include "main/startup.h"

#include "helpers/logging.h"
#include "helpers/secrets/env_config.h"
#include "main/detached_task.h"
#include "main/device_info.h"
#include "main/error_reporter.h"
#include "main/first_frame.h"
#include "main/licenses.h"
#include "main/my_app.h"
#include "main/platform_services.h"
#include "main/program_icon.h"
#include "main/startup_preload.h"
#include "models/server_config.h"
#include "models/setting.h"
#include "platform/push_messaging.h"
#include "platform/wake_lock.h"
#include "platform/window_manager.h"
#include "render/formula_disk_cache.h"
#include "render/formula_image_provider.h"
#include "services/network/network_start.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

namespace {

QCoro::Task<> prepareWindowAsync(platform::WindowManager* window) {
    co_await window->ensureInitialized();
    if (window->isFullScreen())
        window->setFullScreen(false);
    if (window->isMaximized())
        window->unmaximize();
    if (window->isMinimized())
        window->restore();
    window->setTitleBarStyle(platform::TitleBarStyle::Normal, true);
    window->setSize(QSizeF(1280, 720));
    window->center();
    window->setBackgroundColor(Qt::transparent);
    window->setSkipTaskbar(false);
    window->show();
    window->focus();
}

} // namespace

Startup::Startup(const platform::HostContext& host) : m_host(host) {}

QString Startup::assetsDir() const {
    return QDir(m_host.dataDir).filePath(QStringLiteral("assets"));
}

void useApplicationLocale() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

QCoro::Task<> Startup::run() {
    useMaterialStyle();
    useApplicationLocale();
    connectPlugins();
    logBackgroundMessages();
    releaseWakeLock();
    // The device description goes into every error report.
    co_await setDeviceInfo();
    installErrorReporter();
    useProgramIcon();
    prepareWindow();
    const int theme = prepareStoredRows();
    registerFonts();
    loadConfiguration();
    buildRoot(theme);
}

void Startup::useMaterialStyle() const {
    QQuickStyle::setStyle(QStringLiteral("Material"));
}

void Startup::connectPlugins() const {
    PlatformServices::setRegistry(m_host.plugins);
}

void Startup::logBackgroundMessages() const {
    // The desktop has no background work to do for a push message.
    if (auto* push = PlatformServices::get<platform::PushMessaging>()) {
        push->setBackgroundHandler([](const QString& messageId) {
            Log::debug(QStringLiteral("Handling a background message: ") + messageId);
        });
    }
}

void Startup::releaseWakeLock() const {
    // A lock left by an earlier run would keep the display awake.
    if (auto* wakeLock = PlatformServices::get<platform::WakeLock>())
        wakeLock->setEnabled(false);
}

void Startup::installErrorReporter() const {
    // QML warnings are printed and reported from now on.
    ErrorReporter::install(m_host.engine);
}

int Startup::prepareStoredRows() const {
    Setting::setSettings();
    ServerConfig::insert();
    return Setting::getTheme();
}

void Startup::prepareWindow() {
    // The window is prepared once it exists; start-up does not wait for it.
    if (auto* window = PlatformServices::get<platform::WindowManager>())
        startDetached(prepareWindowAsync(window), QStringLiteral("Startup - prepareWindow"));
}

void Startup::registerFonts() const {
    const QDir fonts(QDir(assetsDir()).filePath(QStringLiteral("google_fonts/Poppins")));
    for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(file));
    Licenses::add(QStringLiteral("Poppins"), fonts.filePath(QStringLiteral("OFL.txt")));
    const QDir mathjax(QDir(assetsDir()).filePath(QStringLiteral("mathjax")));
    Licenses::add(QStringLiteral("MathJax"),
                  mathjax.filePath(QStringLiteral("MathJax-LICENSE.txt")));
    Licenses::add(QStringLiteral("mhchemParser"),
                  mathjax.filePath(QStringLiteral("mhchemParser-LICENSE.txt")));
}

void Startup::loadConfiguration() const {
    EnvConfig::load(EnvConfig::defaultPath(assetsDir()));
    if (EnvConfig::get(QString::fromLatin1(kQuestionKey)).isEmpty())
        throw ConfigError(QStringLiteral("configuration file %1 has no QUESTION_KEY")
                              .arg(EnvConfig::defaultPath(assetsDir()))
                              .toStdString());
}

void Startup::buildRoot(int theme) {
    QQmlEngine* engine = m_host.engine;
    // The holders the first screen creates start their service calls; they go out after its
    // first frame.
    NetworkStart::hold();
    // What the first frame can do without is built just after it.
    FirstFrame::hold();
    new MyApp(theme, engine);
    // Formulas are typeset on a worker thread, which loads MathJax only for the first formula
    // not already kept on disk: the dashboard starts and exits without it.
    engine->addImageProvider(QLatin1String(FormulaImageProvider::kId),
                             new FormulaImageProvider(std::make_shared<FormulaRenderer>(
                                 QString(), FormulaDiskCache::defaultDirectory())));
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(
        engine, QUrl(QStringLiteral("qrc:/qt/qml/Studyquill/qml/main/StartScreen.qml")));
    QObject* root = component.create();
    if (!root)
        throw std::runtime_error(
            ("the first screen cannot be built: " + component.errorString()).toStdString());
    QQmlEngine::setObjectOwnership(root, QQmlEngine::CppOwnership);
    root->setParent(engine);
    auto* window = qobject_cast<QQuickWindow*>(root);
    if (!window)
        throw std::runtime_error("the first screen is not a window");
    NetworkStart::openAfterFirstFrame(window);
    FirstFrame::openAfterFirstFrame(window);
    preloadAfterFirstFrame(window, engine);
    if (auto* manager = PlatformServices::get<platform::WindowManager>())
        manager->attach(window);
    else
        window->show();
}

void failStartup(const QString& reason, const std::function<void(const QString&)>& hostHandler) {
    std::fprintf(stderr, "studyquill: cannot start: %s\n", reason.toLocal8Bit().constData());
    std::fflush(stderr);
    if (hostHandler) {
        hostHandler(reason);
        return;
    }
    // exit() only takes effect once the event loop runs, so queue it.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
}
