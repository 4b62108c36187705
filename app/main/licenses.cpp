#include "main/licenses.h"

#include <QFile>
#include <QJSEngine>

namespace {
QList<std::pair<QString, QString>>& registry() {
    static QList<std::pair<QString, QString>> entries;
    return entries;
}
} // namespace

Licenses* Licenses::create(QQmlEngine*, QJSEngine*) {
    static auto* instance = new Licenses;
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

void Licenses::add(const QString& package, const QString& textPath) {
    registry().append({package, textPath});
}

QStringList Licenses::packages() {
    QStringList names;
    for (const auto& entry : registry())
        names << entry.first;
    return names;
}

QString Licenses::text(const QString& package) {
    for (const auto& [name, path] : registry()) {
        if (name != package)
            continue;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            return QString::fromUtf8(file.readAll());
    }
    return {};
}
