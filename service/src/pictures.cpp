/*
 * Recognises forum pictures by their leading bytes, stores them under random names and deletes
 * them again. store takes the extension from detectedExtension, so a stored name reflects the
 * content, and contentType later maps that extension back to a MIME type. isStoredName describes
 * the same name format and guards remove, so a change to the format must be made in both places.
 */
#include "pictures.h"

#include "http_error.h"

#include <fstream>
#include <regex>
#include <sodium.h>
#include <sys/stat.h>

namespace pictures {

std::optional<std::string> detectedExtension(std::string_view bytes) {
    const auto startsWith = [&](std::string_view prefix, std::size_t at = 0) {
        return bytes.size() >= at + prefix.size() && bytes.substr(at, prefix.size()) == prefix;
    };
    if (startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (startsWith("\xff\xd8\xff"))
        return "jpg";
    if (startsWith("GIF87a") || startsWith("GIF89a"))
        return "gif";
    // Bytes 4 to 7 of a RIFF file hold its size, so they are skipped and the format tag is
    // compared at offset 8.
    if (startsWith("RIFF") && startsWith("WEBP", 8))
        return "webp";
    return std::nullopt;
}

// regex_match must cover the whole name, which leaves no room for a slash or a parent folder.
bool isStoredName(const std::string& name) {
    static const std::regex made("[0-9a-f]{32}\\.(png|jpg|gif|webp)");
    return std::regex_match(name, made);
}

// Expects a name that isStoredName accepts; webp is what remains after the other three extensions.
const char* contentType(const std::string& name) {
    const std::string extension = name.substr(name.rfind('.') + 1);
    if (extension == "png")
        return "image/png";
    if (extension == "jpg")
        return "image/jpeg";
    if (extension == "gif")
        return "image/gif";
    return "image/webp";
}

std::string store(const std::filesystem::path& folder, std::string_view bytes) {
    if (bytes.size() > kMaxBytes)
        throw HttpError(413, "The picture is too large (at most 5 MB)");
    const auto extension = detectedExtension(bytes);
    if (!extension)
        throw HttpError(415, "The file is not a picture (PNG, JPEG, GIF or WebP)");
    std::filesystem::create_directories(folder);
    unsigned char random[16];
    randombytes_buf(random, sizeof random);
    // 16 bytes give 32 hex digits, plus one place for the terminating null.
    char hex[sizeof random * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, random, sizeof random);
    const std::string name = std::string(hex) + "." + *extension;
    const std::filesystem::path file = folder / name;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write picture " + file.string());
    }
    ::chmod(file.c_str(), 0600);
    return name;
}

void remove(const std::filesystem::path& folder, const std::string& name) {
    if (!isStoredName(name))
        return;
    // With the error_code overload a failed removal does not throw.
    std::error_code ignored;
    std::filesystem::remove(folder / name, ignored);
}

} // namespace pictures
