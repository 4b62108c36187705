#pragma once

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

// The per-user key that seals the stored password and token. The operating system keeps it: the
// keyring (QtKeychain, service "Studyquill") where one answers, else a key file in the
// application's data folder that only the user can read.
//
// STUDYQUILL_KEY_STORE=file or =keychain forces one of the two (tests use the file).
class KeyStore {
public:
    static constexpr int kKeySize = 32;

    // Loads the key once, making it on first use; later calls return at once and concurrent
    // callers share the one load. Throws SealingError when neither store gives a key.
    static QCoro::Task<> ensureLoaded();
    // The loaded key; empty until ensureLoaded() has finished.
    static QByteArray key();
    static QString keyFilePath();
    // Drops the key from memory, so the next ensureLoaded() reads it again (tests change profile).
    static void forget();
};
