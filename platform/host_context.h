#pragma once

#include "platform/plugin_registry.h"

#include <QString>
#include <QStringList>
#include <functional>

class QQmlEngine;

namespace platform {

// What the host hands to the application library's entry.
struct HostContext {
    QQmlEngine* engine = nullptr;
    PluginRegistry* plugins = nullptr;
    QStringList arguments; // the command line without the program name
    QString dataDir;       // the folder holding app.so and assets/
    // Called once when start-up fails, after the reason was printed: tells a person who has no
    // terminal, then ends the event loop with exit code 1. Unset, the application ends it.
    std::function<void(const QString& reason)> startupFailed;
};

// Name of the entry the host resolves in data/app.so. It starts the application and returns at
// once; a start-up failure later ends the event loop with exit code 1.
inline constexpr const char* kAppEntryName = "studyquill_app_main";
using AppEntry = void (*)(const HostContext*);

} // namespace platform
