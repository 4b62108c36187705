#pragma once

#include <QDBusMessage>
#include <QObject>
#include <optional>

namespace host {

// The desktop's colour scheme as the XDG desktop portal tells it ("org.freedesktop.appearance"
// "color-scheme": 1 dark, 2 light, 0 no preference), and its changes while the program runs.
// Without a session bus or a portal there is no answer.
class DesktopColorScheme : public QObject {
    Q_OBJECT

public:
    explicit DesktopColorScheme(QObject* parent = nullptr);

    // True for dark, false for light; nullopt without a preference or a portal. Asked once.
    std::optional<bool> prefersDark();

signals:
    void changed();

private slots:
    void onSettingChanged(const QDBusMessage& message);

private:
    std::optional<uint> m_scheme;
    bool m_asked = false;
};

} // namespace host
