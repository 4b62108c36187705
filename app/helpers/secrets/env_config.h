#pragma once

#include <QHash>
#include <QString>
#include <stdexcept>

class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The key=value configuration file `.env` of the asset bundle. Values are configuration, never
// compiled into the program.
class EnvConfig {
public:
    // `STUDYQUILL_ENV_FILE` when set, else `.env` in the asset folder.
    static QString defaultPath(const QString& assetsDir);
    // Throws ConfigError when the file is missing, unreadable or holds no entry.
    static void load(const QString& path);
    static void loadFromText(const QString& text);
    static bool isInitialized();
    // Throws ConfigError when nothing is loaded; answers a null text for a missing key.
    static QString get(const QString& key);
    static void clear();
};

// The key used to scramble stored question texts.
inline constexpr const char* kQuestionKey = "QUESTION_KEY";
