#pragma once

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
};

// "Machine: <computer> - <user>, Model: <product>, System Version: <major> - <display>"; a
// missing value stays empty.
QString describeDevice(const DeviceFacts& facts);

// Builds the description of this machine once and keeps it for the process.
QCoro::Task<QString> setDeviceInfo();
QString deviceDescription();
