#pragma once

#include <QSettings>
#include <QString>
#include <qcoro/qcorotask.h>

// What the operating system tells about the machine, for error reports.
struct DeviceFacts {
    QString computerName;
    QString userName;
    QString productName;
    QString majorVersion;
    QString displayVersion;

    static DeviceFacts current();
    // Windows keeps the figures Qt does not give in the registry key
    // HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion (read as `key`): the major
    // version number and the display version ("22H2"; older systems only have ReleaseId).
    void readWindowsVersion(const QSettings& key);
};

// "Machine: <computer> - <user>, Model: <product>, System Version: <major> - <display>"; a
// missing value stays empty.
QString describeDevice(const DeviceFacts& facts);

// Builds the description of this machine once and keeps it for the process.
QCoro::Task<QString> setDeviceInfo();
QString deviceDescription();
