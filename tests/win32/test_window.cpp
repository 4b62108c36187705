// The host window: its geometry per DPI, its class, its content, the first frame, its messages.
#include "check.h"
#include "host/win32/dpi.h"
#include "host/win32/host_window.h"
#include "stub_embedding.h"

namespace {

// A host window that also notes what the system was asked to create.
class ProbeWindow : public win32::HostWindow {
public:
    using HostWindow::HostWindow;
    // Not edges: left and top hold the position, right and bottom hold the width and height asked
    // for.
    RECT requested{};

protected:
    LRESULT messageHandler(HWND window, UINT message, WPARAM wparam,
                           LPARAM lparam) noexcept override {
        // Taken from the creation data, so the size is known even where the screen limits the real
        // window. The message still goes on to HostWindow.
        if (message == WM_CREATE) {
            const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
            requested = {creation->x, creation->y, creation->cx, creation->cy};
        }
        return HostWindow::messageHandler(window, message, wparam, lparam);
    }
};

bool classRegistered() {
    WNDCLASSEXW info{};
    // GetClassInfoExW needs the structure size filled in beforehand.
    info.cbSize = sizeof info;
    return GetClassInfoExW(GetModuleHandleW(nullptr), win32::Win32Window::className(), &info) != 0;
}

// Screen coordinates of the whole window, frame included, unlike the client area.
RECT windowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

void pumpMessages() {
    MSG message;
    // Empties the queue without waiting. PM_REMOVE also takes out the WM_QUIT that ends the loop,
    // so a quit left behind does not reach a later case.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_QUIT)
        DispatchMessageW(&message);
}

const std::vector<win32::PluginEntry> kNoPlugins;

} // namespace

TEST_CASE(geometry, createdAtTheMonitorScale) {
    struct Case {
        unsigned dpi;
        int x, y, width, height; // logical
        int physicalX, physicalY, physicalWidth, physicalHeight;
    };
    // Physical is logical times dpi / 96: at 144, 10 becomes 15 and 1280 becomes 1920; at 168, 10
    // becomes 17.5 and is cut to 17.
    const Case cases[] = {
        {96, 10, 10, 1280, 720, 10, 10, 1280, 720},
        {120, 10, 10, 1280, 720, 12, 12, 1600, 900},
        {144, 10, 10, 1280, 720, 15, 15, 1920, 1080},
        {168, 10, 10, 1280, 720, 17, 17, 2240, 1260}, // 17.5 truncated
        {192, 10, 10, 1280, 720, 20, 20, 2560, 1440},
        {144, 10, 10, 400, 300, 15, 15, 600, 450},
    };
    for (const Case& c : cases) {
        check::Row row("dpi " + std::to_string(c.dpi) + ", " + std::to_string(c.width) + "x" +
                       std::to_string(c.height));
        stub::Embedding engine(c.dpi);
        ProbeWindow window(engine, {}, kNoPlugins);
        CHECK(window.create(L"studyquill", {c.x, c.y}, {c.width, c.height}));
        CHECK_EQ(window.requested.left, c.physicalX);
        CHECK_EQ(window.requested.top, c.physicalY);
        CHECK_EQ(window.requested.right, c.physicalWidth);
        CHECK_EQ(window.requested.bottom, c.physicalHeight);
        // The position is compared for all rows, the real size just for the last one: 600 x 450 is
        // the only size here below both screen limits.
        const RECT actual = windowRect(window.handle());
        CHECK_EQ(actual.left, c.physicalX);
        CHECK_EQ(actual.top, c.physicalY);
        // Wine's display without a screen is 1024 x 768, and no window grows past the screen.
        if (c.physicalWidth < 1024 && c.physicalHeight < 768) {
            CHECK_EQ(actual.right - actual.left, c.physicalWidth);
            CHECK_EQ(actual.bottom - actual.top, c.physicalHeight);
        }
        // The engine's view gets the client area in physical pixels.
        const RECT client = window.clientArea();
        CHECK_EQ(engine.log.viewWidth, client.right - client.left);
        CHECK_EQ(engine.log.viewHeight, client.bottom - client.top);
        // Without this, a view and a client area both of zero width would pass the comparison.
        CHECK(engine.log.viewWidth > 0);
    }
}

TEST_CASE(geometry, systemDpiOfTheMonitor) {
    // The Wine prefix of the tests is set to 150 %.
    const HMONITOR monitor = MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONEAREST);
    // 150 % of the base 96 is 144.
    CHECK_EQ(win32::systemMonitorDpi(monitor), 144u);
    stub::Embedding engine; // the system's own DPI
    ProbeWindow window(engine, {}, kNoPlugins);
    CHECK(window.create(L"studyquill", {10, 10}, {1280, 720}));
    // The same factor of 1.5 applied to the logical values: 10 gives 15, and the width 1280 gives
    // 1920.
    CHECK_EQ(window.requested.left, 15);
    CHECK_EQ(window.requested.right, 1920);
}

TEST_CASE(geometry, dpiChangeTakesTheSuggestedRectangle) {
    stub::Embedding engine(96);
    win32::HostWindow window(engine, {}, kNoPlugins);
    CHECK(window.create(L"studyquill", {10, 10}, {400, 300}));
    // Edges this time: 700 - 100 is a width of 600 and 570 - 120 a height of 450, which is 400 x
    // 300 at 1.5.
    RECT suggested{100, 120, 700, 570};
    // Both halves of wparam carry the new DPI, and lparam points to the rectangle, which stays
    // valid because the call is synchronous.
    CHECK_EQ(SendMessageW(window.handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                          reinterpret_cast<LPARAM>(&suggested)),
             0);
    const RECT actual = windowRect(window.handle());
    CHECK_EQ(actual.left, 100);
    CHECK_EQ(actual.top, 120);
    CHECK_EQ(actual.right - actual.left, 600);
    CHECK_EQ(actual.bottom - actual.top, 450);
}

// The class lives as long as any window object does, not as long as a window handle. The case
// destroys handles and objects separately to tell the two apart.
TEST_CASE(window_class, registeredOnceAndUnregisteredWithTheLastWindow) {
    // Holds only if the cases run before this one have destroyed their window objects.
    CHECK(!classRegistered());
    stub::Embedding engine(96);
    {
        // Held by pointer so that each object can be destroyed at a chosen point.
        auto first = std::make_unique<win32::HostWindow>(engine, win32::Project{}, kNoPlugins);
        auto second = std::make_unique<win32::HostWindow>(engine, win32::Project{}, kNoPlugins);
        CHECK(first->create(L"first", {10, 10}, {400, 300}));
        CHECK(classRegistered());
        const ATOM atom = static_cast<ATOM>(GetClassLongPtrW(first->handle(), GCW_ATOM));
        CHECK(second->create(L"second", {20, 20}, {400, 300}));
        // The same atom means both windows belong to one class.
        CHECK_EQ(static_cast<ATOM>(GetClassLongPtrW(second->handle(), GCW_ATOM)), atom);

        // The user closes the first window: its object and the second still exist.
        SendMessageW(first->handle(), WM_CLOSE, 0, 0);
        CHECK(first->handle() == nullptr);
        CHECK(classRegistered());
        first.reset();
        CHECK(classRegistered());
        second.reset();
        CHECK(!classRegistered());
    }
    // The next window registers the class again.
    win32::HostWindow again(engine, {}, kNoPlugins);
    CHECK(again.create(L"again", {10, 10}, {400, 300}));
    CHECK(classRegistered());
    // Ends the window but not its object, like the WM_CLOSE above.
    again.destroy();
    CHECK(classRegistered()); // the object is still alive
}

TEST_CASE(first_frame, invisibleUntilTheFirstFrame) {
    stub::Embedding engine(96);
    win32::HostWindow window(engine, {}, kNoPlugins);
    CHECK(window.create(L"studyquill", {10, 10}, {400, 300}));
    // Handles whatever creation left in the queue, to show that none of it makes the window
    // visible.
    pumpMessages();
    CHECK(!IsWindowVisible(window.handle()));
    // Creation asks the engine for one redraw; the window waits for that frame before it shows.
    CHECK_EQ(engine.log.redrawRequests, 1);

    engine.drawFrame();
    CHECK(IsWindowVisible(window.handle()));
    WINDOWPLACEMENT placement{};
    // GetWindowPlacement needs the length set before the call.
    placement.length = sizeof placement;
    GetWindowPlacement(window.handle(), &placement);
    // Shown at normal size, neither minimised nor maximised.
    CHECK_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWNORMAL));

    // Only the first frame shows the window.
    ShowWindow(window.handle(), SW_HIDE);
    engine.drawFrame();
    CHECK(!IsWindowVisible(window.handle()));
}

TEST_CASE(content, engineViewFillsTheClientAreaAndHasTheFocus) {
    stub::Embedding engine(96);
    win32::HostWindow window(engine, {}, kNoPlugins);
    CHECK(window.create(L"studyquill", {10, 10}, {400, 300}));
    HWND view = engine.lastView;
    // GA_PARENT gives the real parent and never an owner, so this proves the view was placed
    // inside the window.
    CHECK(GetAncestor(view, GA_PARENT) == window.handle());
    const LONG_PTR style = GetWindowLongPtrW(view, GWL_STYLE);
    CHECK((style & WS_CHILD) != 0);
    CHECK((style & WS_POPUP) == 0);
    CHECK(GetFocus() == view);

    // The resize is handled before the call returns, so the view can be measured at once.
    SetWindowPos(window.handle(), nullptr, 0, 0, 500, 420, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client = window.clientArea();
    RECT viewRect{};
    GetClientRect(view, &viewRect);
    // Client rectangles start at 0,0, so right and bottom are the width and height.
    CHECK_EQ(viewRect.right, client.right);
    CHECK_EQ(viewRect.bottom, client.bottom);

    // Focus is taken away first; otherwise the check below would pass even if WM_ACTIVATE did
    // nothing.
    SetFocus(nullptr);
    SendMessageW(window.handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    CHECK(GetFocus() == view);
}

TEST_CASE(messages, engineFirstThenTheWindow) {
    stub::Embedding engine(96);
    win32::HostWindow window(engine, {}, kNoPlugins);
    CHECK(window.create(L"studyquill", {10, 10}, {400, 300}));

    // A message the engine consumes answers with the engine's result.
    engine.consume(WM_USER + 7, 42);
    CHECK_EQ(SendMessageW(window.handle(), WM_USER + 7, 0, 0), 42);
    // A font change reloads the engine's fonts and still reaches the window.
    SendMessageW(window.handle(), WM_FONTCHANGE, 0, 0);
    CHECK_EQ(engine.log.fontReloads, 1);
    CHECK(engine.log.topLevelMessages.back() == WM_FONTCHANGE);
}

TEST_CASE(lifecycle, closingDestroysTheEngineAndEndsTheLoop) {
    // Clears a WM_QUIT that an earlier case may have left on this thread, which would satisfy the
    // check at the end.
    pumpMessages();
    stub::Embedding engine(96);
    win32::HostWindow window(engine, {}, kNoPlugins);
    CHECK(window.create(L"studyquill", {10, 10}, {400, 300}));
    window.setQuitOnClose(true);
    CHECK_EQ(engine.log.destroyedControllers, 0);
    SendMessageW(window.handle(), WM_CLOSE, 0, 0);
    CHECK_EQ(engine.log.destroyedControllers, 1);
    MSG message{};
    // Peeking does not block, so a missing quit message fails the check instead of hanging the
    // run.
    CHECK(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    CHECK_EQ(message.message, static_cast<UINT>(WM_QUIT));
    CHECK_EQ(message.wParam, static_cast<WPARAM>(0));
}

TEST_CASE(lifecycle, engineThatCannotStartFailsTheCreation) {
    struct Case {
        const char* name;
        stub::Failure failure;
        int controllers;
    };
    // The last column counts the controllers created: without an engine or a view the controller
    // itself still comes into being, yet create must return false.
    const Case cases[] = {
        {"no view controller", stub::Failure::NoController, 0},
        {"no engine", stub::Failure::NoEngine, 1},
        {"no view", stub::Failure::NoView, 1},
    };
    for (const Case& c : cases) {
        check::Row row(c.name);
        // The registration log is shared between cases, so old entries have to go first.
        stub::registrations().calls.clear();
        stub::Embedding engine(96, c.failure);
        // A filled plugin list, so that an empty log means registration was not reached.
        const auto plugins = stub::recordingPlugins();
        win32::HostWindow window(engine, {}, plugins);
        CHECK(!window.create(L"studyquill", {10, 10}, {400, 300}));
        CHECK_EQ(engine.log.createdControllers, c.controllers);
        CHECK(stub::registrations().calls.empty());
        CHECK_EQ(engine.log.redrawRequests, 0);
    }
}

TEST_CASE(plugins, registeredInTheirOrderEachWithItsRegistrar) {
    stub::registrations().calls.clear();
    stub::Embedding engine(96);
    const auto plugins = stub::recordingPlugins();
    win32::HostWindow window(engine, {}, plugins);
    CHECK(window.create(L"studyquill", {10, 10}, {400, 300}));
    const std::vector<std::string> expected = {
        "audio_playback", "connectivity_state", "file_selection", "push_messaging_core",
        "permissions",    "screen_geometry",    "sharing",        "link_opening",
        "window_control", "display_wake_lock"};
    // Two logs are compared with one list: the names under which registrars were requested from
    // the engine, and further down the order in which the plugins' own functions ran.
    CHECK_EQ(engine.log.registrarNames, expected);
    std::vector<std::string> registered;
    for (const auto& [name, hadRegistrar] : stub::registrations().calls) {
        registered.push_back(name);
        CHECK(hadRegistrar);
    }
    CHECK_EQ(registered, expected);
}

TEST_CASE(plugins, noRegistrarWithoutAnEngine) {
    stub::Embedding engine(96, stub::Failure::NoEngine);
    // The controller exists here but has no engine, so registrarFor must return null for it just
    // as for a null controller, without requesting a registrar.
    auto controller = engine.createViewController(10, 10, {});
    CHECK(win32::registrarFor(controller.get(), "sharing") == nullptr);
    CHECK(win32::registrarFor(nullptr, "sharing") == nullptr);
    CHECK(engine.log.registrarNames.empty());
}
