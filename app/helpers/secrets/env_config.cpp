/*
 * Keeps the key and value pairs of a settings text in one process-wide table that get() reads.
 * load() and loadFromText() both replace the whole table, and one of them must run before get().
 * load() stores its result only after its checks have passed, so a failed load leaves the earlier
 * table in place.
 */
#include "helpers/secrets/env_config.h"

#include <QDir>
#include <QFile>
#include <optional>

namespace {

// No value means nothing was loaded, which is different from a loaded table without entries.
std::optional<QHash<QString, QString>>& entries() {
    static std::optional<QHash<QString, QString>> values;
    return values;
}

QHash<QString, QString> parse(const QString& text) {
    QHash<QString, QString> values;
    const auto lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Splits at the first equals sign, so A=b=c gives the key A and the value b=c. A line
        // without one, or with nothing before it, is skipped.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        QString value = line.mid(equals + 1).trimmed();
        // Strips one pair of matching quotes. The size test spares a lone quote, which is its own
        // front and back.
        if (value.size() >= 2 &&
            (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        // A key given twice keeps its last value.
        values.insert(line.left(equals).trimmed(), value);
    }
    return values;
}

} // namespace

QString EnvConfig::defaultPath(const QString& assetsDir) {
    const QString fromEnvironment = qEnvironmentVariable("STUDYQUILL_ENV_FILE");
    return fromEnvironment.isEmpty() ? QDir(assetsDir).filePath(QStringLiteral(".env"))
                                     : fromEnvironment;
}

void EnvConfig::load(const QString& path) {
    // A few lines of settings; anything much larger is not this file (or not a file at all,
    // like a device that never ends), and is not read into memory.
    constexpr qint64 kMaxBytes = 64 * 1024;
    QFile file(path);
    if (!file.exists())
        throw ConfigError(QStringLiteral("configuration file %1 is missing; create it with the "
                                         "line QUESTION_KEY=<a long random text> (cmake --install "
                                         "makes one; installations that share stored banks need "
                                         "the same key)")
                              .arg(path)
                              .toStdString());
    if (!file.open(QIODevice::ReadOnly))
        throw ConfigError(QStringLiteral("configuration file %1 cannot be read: %2")
                              .arg(path, file.errorString())
                              .toStdString());
    // Asks for one byte over the limit, so getting 65537 bytes proves the file too large without
    // reading the rest.
    const QByteArray content = file.read(kMaxBytes + 1);
    if (content.size() > kMaxBytes)
        throw ConfigError(QStringLiteral("configuration file %1 is too large (over %2 KB)")
                              .arg(path)
                              .arg(kMaxBytes / 1024)
                              .toStdString());
    const QHash<QString, QString> values = parse(QString::fromUtf8(content));
    if (values.isEmpty())
        throw ConfigError(QStringLiteral("configuration file %1 is empty").arg(path).toStdString());
    entries() = values;
}

void EnvConfig::loadFromText(const QString& text) {
    // Unlike load(), this accepts a text without entries; the table then counts as loaded and
    // get() answers null texts.
    entries() = parse(text);
}

bool EnvConfig::isInitialized() {
    return entries().has_value();
}

QString EnvConfig::get(const QString& key) {
    if (!entries())
        throw ConfigError("NotInitializedError: the configuration file has not been loaded");
    return entries()->value(key);
}

void EnvConfig::clear() {
    entries().reset();
}
