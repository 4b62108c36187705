#pragma once

#include <string>

// What the forum accepts as text: valid UTF-8 (any script), within a length counted in
// characters rather than bytes. Each check answers the refusal, or an empty text.
namespace forum_rules {

inline constexpr std::size_t kMaxTitle = 200;
inline constexpr std::size_t kMaxContent = 20000;
inline constexpr std::size_t kMaxReport = 5000;

bool isUtf8(const std::string& text);
std::size_t characters(const std::string& text);
bool isBlank(const std::string& text);

std::string checkTitle(const std::string& title);
std::string checkContent(const std::string& content, bool pictureGiven, const char* what);
std::string checkReport(const std::string& report);

} // namespace forum_rules
