#pragma once

#include "platform/plugin.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// Holds the platform plug-ins in the order they were registered. Each plug-in interface names
// itself with a static `kName`; `get<T>()` answers nullptr when no such plug-in was registered.
class PluginRegistry {
public:
    template <class Interface> void add(std::unique_ptr<Interface> plugin) {
        m_plugins.emplace_back(QString::fromLatin1(Interface::kName), std::move(plugin));
    }

    template <class Interface> Interface* get() const {
        const QString name = QString::fromLatin1(Interface::kName);
        for (const auto& [pluginName, plugin] : m_plugins) {
            if (pluginName == name)
                return static_cast<Interface*>(plugin.get());
        }
        return nullptr;
    }

    QStringList names() const {
        QStringList result;
        for (const auto& entry : m_plugins)
            result << entry.first;
        return result;
    }

private:
    std::vector<std::pair<QString, std::unique_ptr<Plugin>>> m_plugins;
};

} // namespace platform
