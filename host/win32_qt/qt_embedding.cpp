/*
 * Runs the application library inside a Qt view that a native host window can adopt. The first
 * view request creates the QApplication; the view controller then loads the library, makes the
 * engine and a frameless native window, and queues the library's entry for the moment the event
 * loop starts. Between those two points the host registers the plug-ins through registrars, which
 * fill the registry the entry receives. The controllers depend on the QApplication, so they must
 * be destroyed before the QtEmbedding that owns it.
 */
#include "host/win32_qt/qt_embedding.h"

#include "host/plugin_order.h"
#include "host/register_plugins.h"
#include "host/startup_refusal.h"
#include "host/win32/dpi.h"
#include "platform/host_context.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>
#include <QQmlEngine>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <utility>

namespace host {
namespace {

// What a plug-in registers itself with: the engine's registry and what plug-ins are made with.
struct QtRegistrar : win32::PluginRegistrar {
    QtRegistrar(std::string_view pluginName, platform::PluginRegistry& pluginRegistry,
                const PluginContext& pluginContext)
        : name(pluginName), registry(pluginRegistry), context(pluginContext) {}
    // Refers to the caller's characters without copying them, so they must outlive the registrar.
    std::string_view name;
    platform::PluginRegistry& registry;
    const PluginContext& context;
};

// Needs the application object, which createViewController() makes first. With the program in
// C:/app, the relative path data\app.so becomes C:/app/data/app.so; an absolute path comes back as
// it is.
QString fromProjectPath(const std::wstring& relative) {
    // The project's paths are relative to the program's folder.
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QDir::fromNativeSeparators(QString::fromStdWString(relative)));
}

class QtViewController : public win32::ViewController {
public:
    QtViewController(int width, int height, const win32::Project& project)
        : m_library(fromProjectPath(project.libraryPath)) {
        // resolve() loads the library if needed. A missing file and a missing entry both give
        // null, and errorString() then holds the reason.
        m_entry = reinterpret_cast<platform::AppEntry>(m_library.resolve(platform::kAppEntryName));
        if (!m_entry) {
            const QString reason =
                QStringLiteral("cannot load the application: %1").arg(m_library.errorString());
            std::fprintf(stderr, "studyquill: %s\n", qPrintable(reason));
            std::fflush(stderr);
            if (refusalNeedsBox(errorStreamIsTerminal(), QGuiApplication::platformName(), false))
                showRefusal(reason)->exec();
            // The engine and view stay null, which is how the caller learns of the failure:
            // hasEngine() is false and view() is null.
            return;
        }
        m_engine = std::make_unique<QQmlEngine>();
        m_view = std::make_unique<QWindow>();
        m_view->setFlags(Qt::FramelessWindowHint);
        // The caller's size is in physical pixels while QWindow counts in logical ones: a width of
        // 1920 at a ratio of 1.5 becomes 1280.
        const qreal ratio = m_view->devicePixelRatio();
        m_view->resize(qRound(width / ratio), qRound(height / ratio));
        // Makes the native window now, without showing it, so that view() has a handle to give.
        // The frameless flag is set before this.
        m_view->create();

        QStringList arguments;
        for (const std::string& argument : project.arguments)
            arguments << QString::fromStdString(argument);
        const QString dataDir = QFileInfo(m_library.fileName()).absolutePath();
        m_context = PluginContext{QDir(dataDir).filePath(QStringLiteral("assets")),
                                  [this](QWindow*) {
                                      // The callback is taken out before it runs, so it fires
                                      // once, and a new one that it sets for a later frame is not
                                      // lost.
                                      if (auto callback = std::exchange(m_nextFrame, {}))
                                          callback();
                                  },
                                  m_view.get()};
        m_host = platform::HostContext{m_engine.get(), &m_plugins, arguments, dataDir,
                                       [](const QString& reason) { refuseStartup(reason, false); }};
        // The application starts once the loop runs: the plug-ins are registered by then.
        QTimer::singleShot(0, m_engine.get(), [this] { m_entry(&m_host); });
    }

    bool hasEngine() const override { return m_engine != nullptr; }
    HWND view() const override {
        return m_view ? reinterpret_cast<HWND>(m_view->winId()) : nullptr;
    }
    win32::PluginRegistrar* registrar(std::string_view name) override {
        // Each call adds a registrar, even for a repeated name. They are held by pointer, so those
        // handed out earlier stay valid when the vector grows.
        m_registrars.push_back(std::make_unique<QtRegistrar>(name, m_plugins, m_context));
        return m_registrars.back().get();
    }
    void setNextFrameCallback(std::function<void()> callback) override {
        // Replaces a callback that is still waiting; the earlier one then never runs.
        m_nextFrame = std::move(callback);
    }
    void forceRedraw() override {
        // Asks Qt for an update event rather than drawing at once. Without a view, after a failed
        // load, nothing happens.
        if (m_view)
            m_view->requestUpdate();
    }
    std::optional<LRESULT> handleTopLevelMessage(HWND, UINT, WPARAM, LPARAM) override {
        // Qt's own windows take their messages through their own window procedures.
        return std::nullopt;
    }
    void reloadSystemFonts() override {
        // Qt reads the system's fonts again on its own font-change message.
    }

private:
    QLibrary m_library;
    platform::AppEntry m_entry = nullptr;
    // Declared before the engine: the engine and the application's objects go first.
    platform::PluginRegistry m_plugins;
    // Members are destroyed in reverse order, so the view outlives the engine, and the registrars
    // go before the registry and context they refer to.
    std::unique_ptr<QWindow> m_view;
    std::unique_ptr<QQmlEngine> m_engine;
    PluginContext m_context;
    platform::HostContext m_host;
    std::vector<std::unique_ptr<QtRegistrar>> m_registrars;
    std::function<void()> m_nextFrame;
};

template <size_t... I> std::vector<win32::PluginEntry> pluginTable(std::index_sequence<I...>) {
    // The index pack expands to one entry per name, in order: indices 0, 1, 2 give three entries.
    // The function captures nothing and takes the name from the registrar it is given. The cast
    // relies on that registrar coming from QtViewController::registrar().
    return {win32::PluginEntry{kPluginOrder[I].data(), [](win32::PluginRegistrar* registrar) {
                                   if (auto* qt = static_cast<QtRegistrar*>(registrar))
                                       registerPlugin(qt->name, qt->registry, qt->context);
                               }}...};
}

} // namespace

// QApplication keeps referring to argc and argv, so the caller's variables must outlive this
// object.
QtEmbedding::QtEmbedding(int& argc, char** argv) : m_argc(argc), m_argv(argv) {}

QtEmbedding::~QtEmbedding() = default;

std::unique_ptr<win32::ViewController>
QtEmbedding::createViewController(int width, int height, const win32::Project& project) {
    // Later views share the one application object; Qt allows only one per process.
    if (!m_application) {
        m_application = std::make_unique<QApplication>(m_argc, m_argv);
        QApplication::setApplicationName(QStringLiteral("studyquill"));
        QApplication::setOrganizationName(QStringLiteral("Studyquill"));
        QApplication::setApplicationVersion(QStringLiteral(STUDYQUILL_VERSION));
    }
    return std::make_unique<QtViewController>(width, height, project);
}

unsigned QtEmbedding::monitorDpi(HMONITOR monitor) {
    return win32::systemMonitorDpi(monitor);
}

int QtEmbedding::runMessageLoop() {
    return QApplication::exec();
}

std::vector<win32::PluginEntry> QtEmbedding::plugins() {
    return pluginTable(std::make_index_sequence<kPluginOrder.size()>());
}

} // namespace host
