/*
 * Scrambles and restores texts by XOR with the configured key. The free functions read the key on
 * each call and leave the conversion to UtilsHelper, while Scrambler keeps the key's bytes and
 * runs the XOR loop itself, so its output must stay identical to scramble().
 */
#include "helpers/secrets/stored_text.h"

#include "helpers/secrets/env_config.h"
#include "helpers/text/exact_utf8.h"
#include "helpers/utils_helper.h"

namespace {

QString questionKey() {
    const QString key = EnvConfig::get(QString::fromLatin1(kQuestionKey));
    // Only a null key counts as missing here; an empty one passes, and Scrambler's constructor
    // rejects it.
    if (key.isNull())
        throw ScrambleError("QUESTION_KEY is missing from the configuration file");
    return key;
}

} // namespace

namespace StoredText {

QString scramble(const QString& text) {
    if (text.isEmpty())
        return QString(QLatin1String(""));
    return UtilsHelper::xorEncryptDecrypt(text, questionKey(), true);
}

QString unscramble(const QString& stored) {
    if (stored.isEmpty())
        return QString(QLatin1String(""));
    return UtilsHelper::xorEncryptDecrypt(stored, questionKey(), false);
}

Scrambler::Scrambler() {
    const QString key = questionKey();
    if (key.isEmpty())
        throw ScrambleError("the scrambling key is empty");
    m_key = key.toUtf8();
    // Counted in UTF-16 units, not bytes: the key "é1" has three bytes but a period of 2, so its
    // third byte is never used.
    m_period = key.size();
}

void Scrambler::hexInto(QByteArray& out, const QString& plain, QByteArray& scratch) const {
    static constexpr char kDigits[] = "0123456789abcdef";
    ExactUtf8::encodeInto(scratch, plain);
    // Resized before data() is taken, since resizing may move the buffer.
    out.resize(scratch.size() * 2);
    const char* bytes = scratch.constData();
    const char* key = m_key.constData();
    char* hex = out.data();
    for (qsizetype i = 0, k = 0; i < scratch.size(); ++i, k = (k + 1 == m_period ? 0 : k + 1)) {
        // Text byte 0x41 under key byte 0x6b gives 0x2a, written as "2a".
        const auto byte = static_cast<unsigned char>(bytes[i] ^ key[k]);
        hex[2 * i] = kDigits[byte >> 4];
        hex[2 * i + 1] = kDigits[byte & 0xf];
    }
}

QString unscrambleBytes(QByteArrayView stored) {
    if (stored.isEmpty())
        return QString(QLatin1String(""));
    return UtilsHelper::xorDecryptHex(stored, questionKey());
}

} // namespace StoredText
