/*
 * Keeps a process-wide list of package names and text paths, in the order they were added.
 */
#include "main/licenses.h"

#include <QFile>

namespace {
QList<std::pair<QString, QString>>& registry() {
    static QList<std::pair<QString, QString>> entries;
    return entries;
}
} // namespace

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
        // A file that cannot be opened does not end the search: a later entry of the same name may
        // still give the text.
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            return QString::fromUtf8(file.readAll());
    }
    return {};
}
