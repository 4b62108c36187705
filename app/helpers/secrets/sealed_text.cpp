/*
 * Encrypts a text for storage and turns it back, with both directions sharing one layout: prefix,
 * then base64 of nonce, authentication tag and ciphertext. Each call fetches the key first, so a
 * missing key is reported before the input is looked at.
 */
#include "helpers/secrets/sealed_text.h"

#include "helpers/secrets/key_store.h"
#include "helpers/secrets/sealing_error.h"

#include <sodium.h>

namespace {

const QString kPrefix = QStringLiteral("sq1:");

QByteArray loadedKey() {
    const QByteArray key = KeyStore::key();
    // libsodium takes the key as a bare pointer and reads a fixed number of bytes, so a shorter
    // key would be read past its end.
    if (key.size() != crypto_secretbox_KEYBYTES)
        throw SealingError("the sealing key is not loaded");
    return key;
}

const unsigned char* bytes(const QByteArray& data) {
    return reinterpret_cast<const unsigned char*>(data.constData());
}

} // namespace

namespace SealedText {

QString seal(const QString& plain) {
    const QByteArray key = loadedKey();
    const QByteArray message = plain.toUtf8();
    // With a 24-byte nonce and a 16-byte tag, a 5-byte message takes 45 bytes, or 60 base64
    // characters.
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(),
                      Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    // The nonce must be in place before the next call, which reads it from here and writes the box
    // behind it.
    randombytes_buf(out, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES, bytes(message),
                          quint64(message.size()), out, bytes(key));
    return kPrefix + QString::fromLatin1(sealed.toBase64());
}

QString open(const QString& sealed) {
    const QByteArray key = loadedKey();
    if (!sealed.startsWith(kPrefix))
        throw SealingError("the stored value is not sealed");
    const auto decoded = QByteArray::fromBase64Encoding(sealed.mid(kPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Exactly the overhead is a sealed empty text and passes; anything shorter would give the
    // message a negative size.
    if (!decoded || (*decoded).size() < overhead)
        throw SealingError("the stored value is damaged");
    const QByteArray& box = *decoded;
    QByteArray message(box.size() - overhead, Qt::Uninitialized);
    // The tag is verified first, so on failure the uninitialized message is never returned.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(message.data()),
                                   bytes(box) + crypto_secretbox_NONCEBYTES,
                                   quint64(box.size() - crypto_secretbox_NONCEBYTES), bytes(box),
                                   bytes(key)) != 0)
        throw SealingError("the stored value cannot be opened with this machine's key");
    return QString::fromUtf8(message);
}

} // namespace SealedText
