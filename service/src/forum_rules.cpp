/*
 * Checks forum text and words the refusals. Each check tests the encoding first, then blankness,
 * then length, and answers the first refusal that applies. That order matters because characters()
 * counts correctly only on valid UTF-8.
 */
#include "forum_rules.h"

namespace forum_rules {

// Decodes each sequence in full, since the byte patterns alone would let overlong forms and
// surrogates through. For C3 A9 the lead gives 3, and 3 shifted by six bits with 0x29 added is E9,
// above the minimum of 0x80.
bool isUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned minimum = 0;
        unsigned code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, minimum = 0x80, code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, minimum = 0x800, code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, minimum = 0x10000, code = lead & 0x07;
        } else {
            // A continuation byte in lead position, or a lead of F8 and above.
            return false;
        }
        // The text ends inside a sequence; checking here keeps the loop below within bounds.
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are not text.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::size_t characters(const std::string& text) {
    std::size_t count = 0;
    // Counts the bytes that are not continuation bytes, one per code point: C3 A9 counts once. A
    // symbol built from several code points counts several times.
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

bool isBlank(const std::string& text) {
    // Empty text is blank too. Only these four characters count, so a no-break space is content.
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

std::string checkTitle(const std::string& title) {
    if (!isUtf8(title))
        return "Title is not valid UTF-8 text";
    if (isBlank(title))
        return "Title is required";
    if (characters(title) > kMaxTitle)
        return "Title is too long (at most " + std::to_string(kMaxTitle) + " characters)";
    return {};
}

std::string checkContent(const std::string& content, bool pictureGiven, const char* what) {
    if (!isUtf8(content))
        return std::string(what) + " is not valid UTF-8 text";
    // A picture can stand in for the text, but the encoding and length rules hold either way.
    if (isBlank(content) && !pictureGiven)
        return std::string(what) + " content is required";
    if (characters(content) > kMaxContent)
        return std::string(what) + " is too long (at most " + std::to_string(kMaxContent) +
               " characters)";
    return {};
}

std::string checkReport(const std::string& report) {
    if (!isUtf8(report))
        return "Report is not valid UTF-8 text";
    if (isBlank(report))
        return "Report is required";
    if (characters(report) > kMaxReport)
        return "Report is too long (at most " + std::to_string(kMaxReport) + " characters)";
    return {};
}

} // namespace forum_rules
