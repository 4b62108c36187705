#pragma once

#include "main/my_app.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The light (0) or dark (1) mode, kept in the settings row so it survives a restart.
class ThemeProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(ThemeProvider)
    Q_PROPERTY(int mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(bool dark READ isDark NOTIFY modeChanged)

public:
    explicit ThemeProvider(int mode, QObject* parent = nullptr);

    int mode() const { return m_mode; }
    bool isDark() const { return m_mode == 1; }

    // True when dark; also re-reads the stored theme quietly, as the stored row is the truth.
    Q_INVOKABLE bool getMode();
    // Stores the mode and re-reads it, so a missing settings row shows as light.
    Q_INVOKABLE void setMode(bool dark);
    Q_INVOKABLE void toggle() { setMode(!getMode()); }

signals:
    void modeChanged();

private:
    int readStoredMode() const;
    int m_mode;
};
