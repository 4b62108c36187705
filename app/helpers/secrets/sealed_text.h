#pragma once

#include <QString>

// The protected form of the stored password and bearer token: libsodium's secretbox under the
// KeyStore key with a fresh random nonce per value, written as "sq1:" + base64(nonce + box).
// The key must have been loaded (KeyStore::ensureLoaded) first; both directions throw
// SealingError otherwise.
namespace SealedText {

QString seal(const QString& plain);
// Throws SealingError for a text sealed under another key, damaged, or not sealed at all.
QString open(const QString& sealed);

} // namespace SealedText
