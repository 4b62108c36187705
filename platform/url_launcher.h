#pragma once

#include "platform/plugin.h"

#include <QUrl>
#include <qcoro/qcorotask.h>

namespace platform {

// Opens web and chat links in the user's browser.
class UrlLauncher : public Plugin {
public:
    static constexpr const char* kName = "link_opening";
    virtual QCoro::Task<bool> launch(const QUrl& url) = 0;
};

} // namespace platform
