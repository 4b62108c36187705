#pragma once

#include "host/win32/project.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <windows.h>

namespace win32 {

// What a plug-in registers itself with; the engine hands one out per plug-in name.
class PluginRegistrar {
public:
    virtual ~PluginRegistrar() = default;
};

// The engine's view inside the host window. Destroying it releases the view and the engine.
class ViewController {
public:
    virtual ~ViewController() = default;

    // False when the engine could not be started; the host then gives up.
    virtual bool hasEngine() const = 0;
    // The engine's drawing surface as a child window, or nullptr.
    virtual HWND view() const = 0;
    // nullptr when there is no engine.
    virtual PluginRegistrar* registrar(std::string_view pluginName) = 0;
    // Called once, after the next frame has been drawn.
    virtual void setNextFrameCallback(std::function<void()> callback) = 0;
    virtual void forceRedraw() = 0;
    // A result when the engine consumed the message of the top-level window.
    virtual std::optional<LRESULT> handleTopLevelMessage(HWND window, UINT message, WPARAM wparam,
                                                         LPARAM lparam) = 0;
    virtual void reloadSystemFonts() = 0;
};

// The engine's embedding library, by the calls the host makes of it.
class Embedding {
public:
    virtual ~Embedding() = default;

    // Starts the engine for `project` in a view of the given physical size; nullptr on failure.
    virtual std::unique_ptr<ViewController> createViewController(int width, int height,
                                                                 const Project& project) = 0;
    virtual unsigned monitorDpi(HMONITOR monitor) = 0;
    // Makes the engine's output follow standard streams that were just reopened.
    virtual void resyncOutputStreams() = 0;
    // Gets, translates and dispatches messages until the quit message; answers the exit code.
    // An engine with a loop of its own over the same message queue runs that one instead.
    virtual int runMessageLoop();
};

} // namespace win32
