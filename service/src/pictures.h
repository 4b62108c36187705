#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Forum pictures: what an upload must be, and where the service keeps it. The stored name is
// always one the service made (random, with the extension of the detected type), never the
// uploader's file name.
namespace pictures {

inline constexpr std::size_t kMaxBytes = 5 * 1024 * 1024;

// "png", "jpg", "gif" or "webp" from the first bytes; nothing for anything else.
std::optional<std::string> detectedExtension(std::string_view bytes);

// Checks an upload and writes it into `folder` under a new name, answered. Throws HttpError
// 413 for a picture over kMaxBytes and 415 for bytes that are not a picture.
std::string store(const std::filesystem::path& folder, std::string_view bytes);

// Removes a stored picture; a name the service could not have made is ignored.
void remove(const std::filesystem::path& folder, const std::string& name);

// A name of the form store() makes.
bool isStoredName(const std::string& name);

const char* contentType(const std::string& name);

} // namespace pictures
