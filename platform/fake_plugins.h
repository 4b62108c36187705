/*
 * Stands in for the platform plug-ins with objects that record requests and answer from plain
 * fields. FakePlatform builds them, keeps a typed pointer to each and gives ownership to a
 * registry. The code under test reaches a fake through the registry by its interface, while the
 * test sets answers and reads records through the pointer. The coroutines never suspend, so a call
 * has recorded its request and fixed its answer by the time it returns.
 */
#pragma once

// Platform plug-ins for tests and the host's --self-test: they answer from fields a test sets
// and record what they were asked, and never touch the machine.
#include "platform/audio_player.h"
#include "platform/connectivity.h"
#include "platform/file_selector.h"
#include "platform/plugin_registry.h"
#include "platform/share.h"
#include "platform/url_launcher.h"
#include "platform/wake_lock.h"
#include "platform/window_manager.h"

#include <QFile>
#include <QWindow>

namespace fakes {

// Keeps only the attached window, the last requested size and whether show() was called. The state
// queries do not follow the setters: after setFullScreen(true), isFullScreen() still answers
// false.
class FakeWindowManager : public platform::WindowManager {
public:
    bool prefersDark = false;
    // Not owned; it stays set after the window is deleted, until the next attach().
    QWindow* window = nullptr;
    // Starts as an invalid size (-1 by -1), which tells "never requested" apart from a real
    // request.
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
    // Read at each check, so a test can change it between two calls, for instance to None to play
    // a lost network.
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
        // Recorded before the answer, so a refused launch is in the list too.
        launched << url;
        co_return opens;
    }
};

class FakeShare : public platform::Share {
public:
    struct Shared {
        QStringList files;
        QString subject;
        QString text;
        QByteArray firstFile; // the first file's bytes at the moment it was shared
    };
    bool accepts = true; // false: the user cancels
    QList<Shared> shared;
    QCoro::Task<bool> share(const QStringList& files, const QString& subject,
                            const QString& text) override {
        // The bytes are read during the call, so a test can still compare them if the caller
        // deletes the file afterwards. Only the first file is read; an empty list or a file that
        // cannot be opened leaves them empty.
        QByteArray bytes;
        if (!files.isEmpty()) {
            QFile file(files.first());
            if (file.open(QIODevice::ReadOnly))
                bytes = file.readAll();
        }
        // A cancelled share is recorded as well; `accepts` changes only the answer.
        shared << Shared{files, subject, text, bytes};
        co_return accepts;
    }
};

// Answers the next pick with `nextPick` ("" is a cancelled choice) and keeps what was asked.
class FakeFileSelector : public platform::FileSelector {
public:
    // Not used up by a pick: two calls in a row get the same path until the test changes it. Left
    // alone, it stands for a cancelled choice.
    QString nextPick;
    int picks = 0;
    int lastQuality = 0;
    int lastMaxHeight = 0;
    QCoro::Task<QString> pickImage(int quality, int maxHeight) override {
        ++picks;
        // Only the latest call's limits are kept; `picks` tells how many calls there were.
        lastQuality = quality;
        lastMaxHeight = maxHeight;
        co_return nextPick;
    }
};

class FakeWakeLock : public platform::WakeLock {
public:
    bool enabled = false;
    int requests = 0;
    void setEnabled(bool on) override {
        enabled = on;
        // Counts repeated requests too: on, on, off gives 3 requests with `enabled` false.
        ++requests;
    }
    bool isEnabled() const override { return enabled; }
};

class FakeAudioPlayer : public platform::AudioPlayer {
public:
    struct Played {
        QString asset;
        bool once = true;
    };
    QList<Played> played;
    int stops = 0;
    // A real player that also gets every request (tests that listen to the sounds).
    platform::AudioPlayer* through = nullptr;
    void play(const QString& assetPath, bool once) override {
        // The record is made first and does not depend on `through`, which is not owned and must
        // outlive its use here.
        played << Played{assetPath, once};
        if (through)
            through->play(assetPath, once);
    }
    void stop() override {
        ++stops;
        if (through)
            through->stop();
    }
    // Lists the assets in playing order with repeats kept: playing a, b, a gives a, b, a. A stop()
    // leaves no mark in it.
    QStringList assets() const {
        QStringList names;
        for (const Played& p : played)
            names << p.asset;
        return names;
    }
};

// A registry holding the fakes above, in the host's order.
struct FakePlatform {
    // Owns the fakes. The pointers below are valid only as long as it holds them, and they stay
    // right as it grows because it stores each plug-in by pointer.
    platform::PluginRegistry registry;
    FakeAudioPlayer* audio = nullptr;
    FakeConnectivity* connectivity = nullptr;
    FakeWindowManager* windowManager = nullptr;
    FakeUrlLauncher* urlLauncher = nullptr;
    FakeShare* share = nullptr;
    FakeWakeLock* wakeLock = nullptr;
    FakeFileSelector* fileSelector = nullptr;

    FakePlatform() {
        auto audioPlugin = std::make_unique<FakeAudioPlayer>();
        // The pointer is taken before the move, which leaves audioPlugin null. The same order
        // holds for each fake below.
        audio = audioPlugin.get();
        // The interface given here supplies the name that get<platform::AudioPlayer>() looks up.
        // Interfaces that are not added, such as ScreenGeometry, get nullptr from get().
        registry.add<platform::AudioPlayer>(std::move(audioPlugin));
        auto connectivityPlugin = std::make_unique<FakeConnectivity>();
        connectivity = connectivityPlugin.get();
        registry.add<platform::Connectivity>(std::move(connectivityPlugin));
        auto selector = std::make_unique<FakeFileSelector>();
        fileSelector = selector.get();
        registry.add<platform::FileSelector>(std::move(selector));
        // Made before the launcher but added after it. The order of the add() calls is what
        // counts, so names() lists link_opening before window_control.
        auto window = std::make_unique<FakeWindowManager>();
        windowManager = window.get();
        auto launcher = std::make_unique<FakeUrlLauncher>();
        urlLauncher = launcher.get();
        registry.add<platform::UrlLauncher>(std::move(launcher));
        registry.add<platform::WindowManager>(std::move(window));
        auto sharing = std::make_unique<FakeShare>();
        share = sharing.get();
        registry.add<platform::Share>(std::move(sharing));
        auto wake = std::make_unique<FakeWakeLock>();
        wakeLock = wake.get();
        registry.add<platform::WakeLock>(std::move(wake));
    }
};

} // namespace fakes
