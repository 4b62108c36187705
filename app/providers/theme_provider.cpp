/*
 * Keeps the mode in memory in step with the stored setting; when the setting cannot be read, the
 * mode already in memory stands.
 */
#include "providers/theme_provider.h"

#include "helpers/logging.h"
#include "models/setting.h"

ThemeProvider::ThemeProvider(int mode, QObject* parent) : QObject(parent), m_mode(mode) {}

int ThemeProvider::readStoredMode() const {
    try {
        return Setting::getTheme();
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("ThemeProvider - getMode"));
        return m_mode;
    }
}

bool ThemeProvider::getMode() {
    const bool dark = m_mode == 1;
    m_mode = readStoredMode();
    return dark;
}

void ThemeProvider::setMode(bool dark) {
    try {
        Setting::setTheme(dark ? 1 : 0);
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("ThemeProvider - setMode"));
    }
    // Read back even after a failed write, so listeners are told what is stored, not what was
    // asked for.
    m_mode = readStoredMode();
    emit modeChanged();
}
