#pragma once

#include <QByteArray>
#include <optional>
#include <qcoro/qcorotask.h>

// The operating system's keyring through QtKeychain (service "Studyquill"). Every call gives up
// after a few seconds, so a keyring that does not answer never holds up the caller.
namespace Keyring {

// Whether a keyring service can be asked at all: always on Windows (Credential Manager); on other
// systems when a Secret Service or KWallet owns its name on the session bus.
QCoro::Task<bool> answers();
// The stored key, or nullopt when the keyring has none. Throws SealingError on any other failure.
QCoro::Task<std::optional<QByteArray>> read();
// Throws SealingError when the key cannot be stored.
QCoro::Task<> write(const QByteArray& key);

} // namespace Keyring
