#pragma once

// The small plug-ins whose desktop form is a thin layer over Qt.
#include "platform/file_selector.h"
#include "platform/permissions.h"
#include "platform/push_messaging.h"
#include "platform/screen_geometry.h"
#include "platform/share.h"
#include "platform/url_launcher.h"
#include "platform/wake_lock.h"

namespace host {

class QtFileSelector : public platform::FileSelector {
public:
    QCoro::Task<QString> pickImage(int quality, int maxHeight) override;
};

// No push service exists on the desktop; the handler is kept for a future one.
class DesktopPushMessaging : public platform::PushMessaging {
public:
    void setBackgroundHandler(BackgroundHandler handler) override {
        m_handler = std::move(handler);
    }

private:
    BackgroundHandler m_handler;
};

class DesktopPermissions : public platform::Permissions {
public:
    QCoro::Task<bool> request(const QString&) override { co_return true; }
};

class QtScreenGeometry : public platform::ScreenGeometry {
public:
    QRect primaryScreenArea() const override;
    qreal devicePixelRatio() const override;
};

// The desktop has no share sheet: the files are copied into a "Studyquill" folder of the user's
// documents, the text goes to the clipboard and the folder is opened.
class DesktopShare : public platform::Share {
public:
    QCoro::Task<bool> share(const QStringList& files, const QString& subject,
                            const QString& text) override;
};

class QtUrlLauncher : public platform::UrlLauncher {
public:
    QCoro::Task<bool> launch(const QUrl& url) override;
};

// On Windows the display is kept on through the thread's execution state; elsewhere the request
// is only remembered.
class DesktopWakeLock : public platform::WakeLock {
public:
    void setEnabled(bool enabled) override;
    bool isEnabled() const override { return m_enabled; }

private:
    bool m_enabled = false;
};

} // namespace host
