/*
 * Converts between QString and UTF-8 without losing unpaired surrogates, which Qt's own converters
 * do not preserve. Both directions try Qt first and fall back to the hand-written code: encoding
 * when a scan finds a lone surrogate, decoding when Qt reports an error. The two fallbacks must
 * agree on the three-byte surrogate form, or texts would not survive the round trip.
 */
#include "helpers/text/exact_utf8.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// A high surrogate directly followed by a low one is skipped as a pair; a low one met first, or a
// high one at the end of the text, is alone.
bool hasLoneSurrogate(QStringView text) {
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text.at(i).unicode();
        if (!QChar::isSurrogate(unit))
            continue;
        if (QChar::isHighSurrogate(unit) && i + 1 < size && text.at(i + 1).isLowSurrogate())
            ++i;
        else
            return true;
    }
    return false;
}

// Puts the top bits in the lead byte and six bits in each following byte: U+20AC becomes E2 82 AC.
// A lone surrogate falls in the three-byte range, so U+D800 becomes ED A0 80.
void appendCodePoint(QByteArray& out, char32_t point) {
    if (point < 0x80) {
        out.append(char(point));
    } else if (point < 0x800) {
        out.append(char(0xc0 | (point >> 6)));
        out.append(char(0x80 | (point & 0x3f)));
    } else if (point < 0x10000) {
        out.append(char(0xe0 | (point >> 12)));
        out.append(char(0x80 | ((point >> 6) & 0x3f)));
        out.append(char(0x80 | (point & 0x3f)));
    } else {
        out.append(char(0xf0 | (point >> 18)));
        out.append(char(0x80 | ((point >> 12) & 0x3f)));
        out.append(char(0x80 | ((point >> 6) & 0x3f)));
        out.append(char(0x80 | (point & 0x3f)));
    }
}

// The strict UTF-8 rules (no overlong forms, nothing past U+10FFFF) except that ED A0..BF xx,
// a surrogate on its own, is accepted: that is how encode() writes one.
std::optional<QString> decodeWithSurrogates(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        const unsigned char lead = data[i];
        int continuation = 0;
        char32_t point = 0;
        // Allowed range of the first continuation byte. E0 and F0 raise the lower bound to shut
        // out overlong forms, and F4 lowers the upper one to stop at U+10FFFF.
        unsigned char low = 0x80, high = 0xbf;
        if (lead < 0x80) {
            point = lead;
        } else if (lead >= 0xc2 && lead <= 0xdf) {
            continuation = 1;
            point = lead & 0x1f;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            continuation = 2;
            point = lead & 0x0f;
            if (lead == 0xe0)
                low = 0xa0;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            continuation = 3;
            point = lead & 0x07;
            if (lead == 0xf0)
                low = 0x90;
            if (lead == 0xf4)
                high = 0x8f;
        } else {
            // Stray continuation bytes land here, as do C0 and C1, which could only start overlong
            // forms, and F5 and above, which would pass U+10FFFF.
            return std::nullopt;
        }
        // The index of the sequence's last byte must lie inside the input: E2 82 alone has size 2
        // and needs index 2, so it is refused.
        if (i + continuation >= size)
            return std::nullopt;
        for (int k = 1; k <= continuation; ++k) {
            const unsigned char next = data[i + k];
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xbf))
                return std::nullopt;
            // For E2 82 AC the point grows from 0x2 to 0x82 to 0x20AC.
            point = (point << 6) | (next & 0x3f);
        }
        i += continuation + 1;
        // Points from U+10000 need two UTF-16 units: U+1F600 becomes D83D DE00. An encoded
        // surrogate takes the other branch and is stored as the single unit it was.
        if (point >= 0x10000) {
            text.append(QChar(QChar::highSurrogate(point)));
            text.append(QChar(QChar::lowSurrogate(point)));
        } else {
            text.append(QChar(char16_t(point)));
        }
    }
    return text;
}

} // namespace

namespace ExactUtf8 {

QByteArray encode(const QString& text) {
    if (!hasLoneSurrogate(text))
        return text.toUtf8();
    QByteArray out;
    // Three bytes per unit is enough, as a surrogate pair needs four bytes for its two units.
    out.reserve(text.size() * 3);
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text.at(i).unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            appendCodePoint(out, QChar::surrogateToUcs4(unit, text.at(i + 1).unicode()));
            // The low half was written with the high one and must not be encoded again.
            ++i;
        } else {
            appendCodePoint(out, unit);
        }
    }
    return out;
}

void encodeInto(QByteArray& out, QStringView text) {
    if (hasLoneSurrogate(text)) {
        out = encode(text.toString());
        return;
    }
    // At most three bytes per UTF-16 unit; shrinking keeps the capacity.
    out.resize(text.size() * 3);
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    char* end = utf8.appendToBuffer(out.data(), text);
    // The encoder returns the position after its last byte; "é" had room for three bytes and keeps
    // two.
    out.resize(end - out.constData());
}

std::optional<QString> decode(QByteArrayView bytes) {
    // Qt's decoder is the fast path for the usual text; it refuses encoded surrogates, so only
    // a text holding one (or bytes that are not UTF-8 at all) takes the slow path.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    // ConvertInitialBom keeps a leading EF BB BF as U+FEFF. The conversion runs as the result
    // becomes a QString, so hasError() is asked only afterwards.
    QString decoded = decoder.decode(bytes);
    if (!decoder.hasError())
        return decoded;
    return decodeWithSurrogates(bytes);
}

} // namespace ExactUtf8
