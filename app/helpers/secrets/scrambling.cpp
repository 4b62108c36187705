// The scrambling of stored bank texts (UtilsHelper, declared in utils_helper.h): XOR with the
// configured key, stored as lowercase hexadecimal.
#include "helpers/text/exact_utf8.h"
#include "helpers/utils_helper.h"

#include <array>
#include <optional>
#include <string>

namespace {

// Digit values of the ASCII characters, -1 for every other one.
constexpr std::array<signed char, 128> kHexDigits = [] {
    std::array<signed char, 128> table{};
    table.fill(-1);
    for (int c = '0'; c <= '9'; ++c)
        table[c] = static_cast<signed char>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) {
        table[c] = static_cast<signed char>(c - 'a' + 10);
        table[c - 'a' + 'A'] = static_cast<signed char>(c - 'a' + 10);
    }
    return table;
}();

int digitValue(char16_t u) {
    return u < kHexDigits.size() ? kHexDigits[u] : -1;
}

} // namespace

int UtilsHelper::hexDigitValue(QChar c) {
    return digitValue(c.unicode());
}

QString UtilsHelper::bytesToHexString(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex());
}

namespace {

char16_t wide(char16_t c) {
    return c;
}
char16_t wide(char c) {
    return static_cast<unsigned char>(c);
}

template <class Char> QByteArray hexToBytes(const Char* digits, qsizetype size) {
    if (size % 2 != 0)
        throw ScrambleError("a scrambled text has an even number of hexadecimal digits, this one " +
                            std::to_string(size));
    QByteArray bytes(size / 2, Qt::Uninitialized);
    char* out = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char16_t highDigit = wide(digits[2 * i]);
        const char16_t lowDigit = wide(digits[2 * i + 1]);
        const int high = digitValue(highDigit);
        const int low = digitValue(lowDigit);
        if (high < 0 || low < 0)
            throw ScrambleError("\"" + (QString(QChar(highDigit)) + QChar(lowDigit)).toStdString() +
                                "\" in a scrambled text is not a pair of hexadecimal digits");
        out[i] = char((high << 4) | low);
    }
    return bytes;
}

// The key repeats every key.size() bytes: its length in UTF-16 code units, which never exceeds
// its UTF-8 byte count.
void xorWithKey(QByteArray& bytes, const QString& key) {
    const QByteArray keyBytes = key.toUtf8();
    const qsizetype period = key.size();
    if (period == 0 && !bytes.isEmpty())
        throw ScrambleError("the scrambling key is empty");
    // Plain pointers: a session unscrambles about a thousand texts, and QByteArray's checked
    // element access cost more than the XOR itself.
    char* data = bytes.data();
    const char* keyData = keyBytes.constData();
    for (qsizetype i = 0, k = 0; i < bytes.size(); ++i, k = (k + 1 == period ? 0 : k + 1))
        data[i] = char(data[i] ^ keyData[k]);
}

QString decodeUtf8(const QByteArray& bytes) {
    std::optional<QString> decoded = ExactUtf8::decode(bytes);
    if (!decoded)
        throw ScrambleError("the unscrambled text is not UTF-8: it was scrambled with another key");
    return *std::move(decoded);
}

} // namespace

QByteArray UtilsHelper::hexStringToBytes(const QString& text) {
    return hexToBytes(reinterpret_cast<const char16_t*>(text.constData()), text.size());
}

QString UtilsHelper::xorEncryptDecrypt(const QString& text, const QString& key, bool encrypt) {
    QByteArray bytes = encrypt ? ExactUtf8::encode(text) : hexStringToBytes(text);
    xorWithKey(bytes, key);
    return encrypt ? bytesToHexString(bytes) : decodeUtf8(bytes);
}

QString UtilsHelper::xorDecryptHex(QByteArrayView hex, const QString& key) {
    QByteArray bytes = hexToBytes(hex.data(), hex.size());
    xorWithKey(bytes, key);
    return decodeUtf8(bytes);
}
