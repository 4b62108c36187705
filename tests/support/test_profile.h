#pragma once

#include "platform/fake_plugins.h"

#include <QStringList>
#include <QTemporaryDir>

// A throwaway profile for one test: its own database file and data folder (where the sealing key
// file goes), a loaded configuration with a known scrambling key, and the fake platform
// registered.
class TestProfile {
public:
    explicit TestProfile(const QString& questionKey = QStringLiteral("k3y-for-tests"));
    ~TestProfile();
    TestProfile(const TestProfile&) = delete;
    TestProfile& operator=(const TestProfile&) = delete;

    QString databasePath() const;
    QString dir() const { return m_dir.path(); }
    fakes::FakePlatform& platform() { return m_platform; }

private:
    QTemporaryDir m_dir;
    QByteArray m_previousDataHome;
    fakes::FakePlatform m_platform;
};

// SHA-256 of a file's bytes, empty when it cannot be read: shows that a file was left untouched.
QByteArray fileHash(const QString& path);

// Collects the debug-log lines written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    QStringList lines() const;
    int count(const QString& fragment) const;
};
