#include "helpers/secrets/stored_text.h"

#include "helpers/secrets/env_config.h"
#include "helpers/utils_helper.h"

namespace {

QString questionKey() {
    const QString key = EnvConfig::get(QString::fromLatin1(kQuestionKey));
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

QString unscrambleBytes(QByteArrayView stored) {
    if (stored.isEmpty())
        return QString(QLatin1String(""));
    return UtilsHelper::xorDecryptHex(stored, questionKey());
}

} // namespace StoredText
