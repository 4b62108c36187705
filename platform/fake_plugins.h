#pragma once

// Platform plug-ins for tests and the host's --self-test: they answer from fields a test sets
// and record what they were asked, and never touch the machine.
#include "platform/connectivity.h"
#include "platform/plugin_registry.h"
#include "platform/url_launcher.h"
#include "platform/window_manager.h"

#include <QWindow>

namespace fakes {

class FakeWindowManager : public platform::WindowManager {
public:
    bool prefersDark = false;
    QWindow* window = nullptr;
    QSizeF requestedSize;
    bool shown = false;

    void attach(QWindow* w) override { window = w; }
    QCoro::Task<> ensureInitialized() override { co_return; }
    bool isFullScreen() const override { return false; }
    void setFullScreen(bool) override {}
    bool isMaximized() const override { return false; }
    void unmaximize() override {}
    bool isMinimized() const override { return false; }
    void restore() override {}
    void setTitleBarStyle(platform::TitleBarStyle, bool) override {}
    void setSize(const QSizeF& size) override { requestedSize = size; }
    void center() override {}
    void setBackgroundColor(const QColor&) override {}
    void setSkipTaskbar(bool) override {}
    void show() override { shown = true; }
    void focus() override {}
    bool systemPrefersDark() const override { return prefersDark; }
};

class FakeConnectivity : public platform::Connectivity {
public:
    platform::ConnectivityStatus status = platform::ConnectivityStatus::Ethernet;
    int checks = 0;
    QCoro::Task<platform::ConnectivityStatus> checkConnectivity() override {
        ++checks;
        co_return status;
    }
};

class FakeUrlLauncher : public platform::UrlLauncher {
public:
    bool opens = true; // false: the browser cannot be opened
    QList<QUrl> launched;
    QCoro::Task<bool> launch(const QUrl& url) override {
        launched << url;
        co_return opens;
    }
};

// A registry holding the fakes above, in the host's order.
struct FakePlatform {
    platform::PluginRegistry registry;
    FakeConnectivity* connectivity = nullptr;
    FakeWindowManager* windowManager = nullptr;
    FakeUrlLauncher* urlLauncher = nullptr;

    FakePlatform() {
        auto connectivityPlugin = std::make_unique<FakeConnectivity>();
        connectivity = connectivityPlugin.get();
        registry.add<platform::Connectivity>(std::move(connectivityPlugin));
        auto window = std::make_unique<FakeWindowManager>();
        windowManager = window.get();
        auto launcher = std::make_unique<FakeUrlLauncher>();
        urlLauncher = launcher.get();
        registry.add<platform::UrlLauncher>(std::move(launcher));
        registry.add<platform::WindowManager>(std::move(window));
    }
};

} // namespace fakes
