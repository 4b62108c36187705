#pragma once

#include "platform/plugin.h"

#include <QString>
#include <functional>

namespace platform {

// Push messages. The desktop build has no push service; the handler is kept so that messages
// delivered by a future service reach the application.
class PushMessaging : public Plugin {
public:
    static constexpr const char* kName = "push_messaging_core";
    using BackgroundHandler = std::function<void(const QString& messageId)>;
    virtual void setBackgroundHandler(BackgroundHandler handler) = 0;
};

} // namespace platform
