/*
 * Collects facts about the machine and formats them into one line kept in a global. Qt and the
 * environment supply the values first, then on Windows the registry refines the version.
 * deviceDescription() returns an empty text until setDeviceInfo() has run.
 */
#include "main/device_info.h"

#include <QSysInfo>

namespace {
QString g_description;
}

DeviceFacts DeviceFacts::current() {
    DeviceFacts facts;
    facts.computerName = QSysInfo::machineHostName();
    // USER is read only when USERNAME is not set.
    facts.userName = qEnvironmentVariable("USERNAME", qEnvironmentVariable("USER"));
    facts.productName = QSysInfo::prettyProductName();
    facts.displayVersion = QSysInfo::productVersion();
    // Keeps the part before the first dot: "14.2" gives "14".
    facts.majorVersion = facts.displayVersion.section(QLatin1Char('.'), 0, 0);
    // Qt answers "unknown" when it cannot tell the version; the fields are left empty instead.
    if (facts.displayVersion == QLatin1String("unknown")) {
        facts.displayVersion.clear();
        facts.majorVersion.clear();
    }
#ifdef Q_OS_WIN
    facts.readWindowsVersion(QSettings(
        QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"),
        QSettings::NativeFormat));
#endif
    return facts;
}

void DeviceFacts::readWindowsVersion(const QSettings& key) {
    const QVariant major = key.value(QStringLiteral("CurrentMajorVersionNumber"));
    if (major.isValid())
        majorVersion = major.toString();
    QVariant display = key.value(QStringLiteral("DisplayVersion"));
    if (!display.isValid())
        display = key.value(QStringLiteral("ReleaseId"));
    // Qt's product version ("10") is not a display version: without one the field stays empty.
    displayVersion = display.toString();
}

QString describeDevice(const DeviceFacts& facts) {
    // One arg() call fills all places at once, so a "%1" inside a computer name is not replaced.
    return QStringLiteral("Machine: %1 - %2, Model: %3, System Version: %4 - %5")
        .arg(facts.computerName, facts.userName, facts.productName, facts.majorVersion,
             facts.displayVersion);
}

QCoro::Task<QString> setDeviceInfo() {
    g_description = describeDevice(DeviceFacts::current());
    co_return g_description;
}

QString deviceDescription() {
    return g_description;
}
