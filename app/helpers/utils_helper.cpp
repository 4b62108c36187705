#include "helpers/utils_helper.h"

#include "render/image_download.h"
#include "render/question_table.h"
#include "render/question_text.h"
#include "render/text_markup.h"
#include "services/network/service_settings.h"

#include <QStringDecoder>

int UtilsHelper::hexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

QUrl UtilsHelper::kHTTP(const QString& path) {
    return QUrl(QStringLiteral("https://") + ServiceSettings::host() + path, QUrl::StrictMode);
}

QString UtilsHelper::bytesToHexString(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex());
}

QByteArray UtilsHelper::hexStringToBytes(const QString& text) {
    if (text.size() % 2 != 0)
        throw ScrambleError("RangeError: hexadecimal text of odd length " +
                            std::to_string(text.size()));
    QByteArray bytes(text.size() / 2, Qt::Uninitialized);
    const QChar* digits = text.constData();
    char* out = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int high = hexDigitValue(digits[2 * i]);
        const int low = hexDigitValue(digits[2 * i + 1]);
        if (high < 0 || low < 0)
            throw ScrambleError("FormatException: invalid hexadecimal pair \"" +
                                text.mid(2 * i, 2).toStdString() + "\"");
        out[i] = char((high << 4) | low);
    }
    return bytes;
}

QString UtilsHelper::xorEncryptDecrypt(const QString& text, const QString& key, bool encrypt) {
    QByteArray bytes = encrypt ? text.toUtf8() : hexStringToBytes(text);
    const QByteArray keyBytes = key.toUtf8();
    const qsizetype period = key.size();
    if (period == 0 && !bytes.isEmpty())
        throw ScrambleError("IntegerDivisionByZeroException: the scrambling key is empty");
    // Plain pointers: a session unscrambles about a thousand texts, and QByteArray's checked
    // element access cost more than the XOR itself.
    char* data = bytes.data();
    const char* keyData = keyBytes.constData();
    for (qsizetype i = 0, k = 0; i < bytes.size(); ++i, k = (k + 1 == period ? 0 : k + 1))
        data[i] = char(data[i] ^ keyData[k]);
    if (encrypt)
        return bytesToHexString(bytes);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        throw ScrambleError("FormatException: the unscrambled bytes are not UTF-8");
    return decoded;
}

QList<DisplayLine> UtilsHelper::processStringAndMarkdown(const QString& text, int subjectId,
                                                         const QColor& colour) {
    return QuestionText::processStringAndMarkdown(text, subjectId, colour);
}

QList<DisplayLine> UtilsHelper::processWWTBAMStringAndMarkdown(const QString& text, int subjectId) {
    return QuestionText::processWWTBAMStringAndMarkdown(text, subjectId);
}

std::optional<QList<QStringList>> UtilsHelper::processJsonTable(const QString& json) {
    return QuestionTable::processJsonTable(json);
}

QString UtilsHelper::removeQuote(const QString& text) {
    return TextMarkup::removeQuote(text);
}

QCoro::Task<QString> UtilsHelper::urlToImage(const QString& path) {
    return ImageDownload::urlToImage(path);
}
