/*
 * Stands in for the engine: it creates view controllers over plain windows and records in the
 * owner's log what the host asks of them. The embedding remembers the last controller created, and
 * drawing a frame through it runs the callback the host left there. Controllers hold a reference
 * to their embedding and write to it even while being destroyed, so the embedding must outlive
 * them. The plug-in list records its calls in one log shared by the whole process.
 */
#include "stub_embedding.h"

#include "host/win32/dpi.h"
#include "host/win32/plugins.h"

#include <utility>

namespace stub {
namespace {

// The initialiser of the static variable runs once, so the window class is registered once however
// many views are made.
const wchar_t* viewClass() {
    static const wchar_t* name = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"STUDYQUILL_STUB_VIEW";
        RegisterClassW(&windowClass);
        return L"STUDYQUILL_STUB_VIEW";
    }();
    return name;
}

class Registrar : public win32::PluginRegistrar {};

} // namespace

class Controller : public win32::ViewController {
public:
    Controller(Embedding& owner, bool engine, bool view) : m_owner(owner), m_engine(engine) {
        ++m_owner.log.createdControllers;
        if (view)
            // A window of its own, as a toolkit makes one before it is given a parent.
            m_view = CreateWindowExW(0, viewClass(), L"view", WS_POPUP | WS_VISIBLE, 0, 0,
                                     m_owner.log.viewWidth, m_owner.log.viewHeight, nullptr,
                                     nullptr, GetModuleHandleW(nullptr), nullptr);
        m_owner.lastView = m_view;
        m_owner.m_last = this;
    }
    ~Controller() override {
        ++m_owner.log.destroyedControllers;
        // With two controllers alive, destroying the older one must not make the embedding forget
        // the newer one.
        if (m_owner.m_last == this)
            m_owner.m_last = nullptr;
        // Windows destroys child windows along with their parent, so the view may already be gone
        // if the host's window went first.
        if (m_view && IsWindow(m_view))
            DestroyWindow(m_view);
    }

    bool hasEngine() const override { return m_engine; }
    HWND view() const override { return m_view; }
    win32::PluginRegistrar* registrar(std::string_view name) override {
        m_owner.log.registrarNames.emplace_back(name);
        return &m_registrar;
    }
    void setNextFrameCallback(std::function<void()> callback) override {
        m_nextFrame = std::move(callback);
    }
    void forceRedraw() override { ++m_owner.log.redrawRequests; }
    std::optional<LRESULT> handleTopLevelMessage(HWND, UINT message, WPARAM, LPARAM) override {
        m_owner.log.topLevelMessages.push_back(message);
        // 0 means that no message is consumed. Every message is logged before this test, whether
        // it is consumed or not.
        if (m_owner.m_consumed != 0 && message == m_owner.m_consumed)
            return m_owner.m_consumedResult;
        return std::nullopt;
    }
    void reloadSystemFonts() override { ++m_owner.log.fontReloads; }

    void drawFrame() {
        // The callback is taken out before it runs, so it runs once, and it can set another for
        // the next frame without that one being lost.
        if (auto callback = std::exchange(m_nextFrame, {}))
            callback();
    }

private:
    Embedding& m_owner;
    bool m_engine;
    HWND m_view = nullptr;
    Registrar m_registrar;
    std::function<void()> m_nextFrame;
};

std::unique_ptr<win32::ViewController>
Embedding::createViewController(int width, int height, const win32::Project& project) {
    // The size is stored first because the controller's constructor reads it from the log to
    // create its window. The log is filled in even when no controller is returned.
    log.viewWidth = width;
    log.viewHeight = height;
    log.project = project;
    if (m_failure == Failure::NoController)
        return nullptr;
    // NoEngine still makes a view, and NoView still reports an engine, so the host's two checks
    // can be tested apart.
    return std::make_unique<Controller>(*this, m_failure != Failure::NoEngine,
                                        m_failure != Failure::NoView);
}

unsigned Embedding::monitorDpi(HMONITOR monitor) {
    return m_dpi != 0 ? m_dpi : win32::systemMonitorDpi(monitor);
}

void Embedding::drawFrame() {
    if (m_last)
        m_last->drawFrame();
}

RegistrationLog& registrations() {
    static RegistrationLog log;
    return log;
}

std::vector<win32::PluginEntry> recordingPlugins() {
    // One registration function per position, each recording the name it stands for.
    static constexpr auto record = []<size_t I>(win32::PluginRegistrar* registrar) {
        registrations().calls.emplace_back(std::string(win32::kPluginOrder[I]),
                                           registrar != nullptr);
    };
    std::vector<win32::PluginEntry> entries;
    // The comma fold runs from left to right, so the entries keep the order of kPluginOrder.
    [&]<size_t... I>(std::index_sequence<I...>) {
        (entries.push_back(
             {win32::kPluginOrder[I].data(),
              [](win32::PluginRegistrar* registrar) { record.template operator()<I>(registrar); }}),
         ...);
    }
    (std::make_index_sequence<win32::kPluginOrder.size()>());
    return entries;
}

} // namespace stub
