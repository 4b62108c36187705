/*
 * Normalises and checks the text fields of an account. Each check returns an empty string when the
 * value is accepted and otherwise the message to show. The checks do not trim or change case
 * themselves, so a caller that wants this must do it first.
 */
#include "account_rules.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace account_rules {
namespace {
constexpr std::size_t kMaxNameBytes = 100;
constexpr std::size_t kMaxUsernameBytes = 50;

// The application's e-mail pattern, so both sides agree on what an address is.
const std::regex& emailPattern() {
    static const std::regex pattern(
        R"(^(([^<>()[\]\\.,;:\s@"]+(\.[^<>()[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)");
    return pattern;
}

bool hasControlCharacter(const std::string& text) {
    // Bytes are taken as unsigned: as signed values, those from 0x80 up would be negative and
    // count as control characters.
    return std::any_of(text.begin(), text.end(),
                       [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

std::size_t characterCount(const std::string& utf8) {
    // Count every byte that does not continue a multi-byte sequence.
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}
} // namespace

std::string trimmed(const std::string& text) {
    const auto isSpace = [](unsigned char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r';
    };
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    // For "  ab " the range runs from 2 to 4. In blank text `first` is the end and `last` the
    // beginning, hence the comparison.
    return first < last ? std::string(first, last) : std::string();
}

std::string lowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string checkName(const std::string& name) {
    static const std::regex pattern("^[a-zA-Z ]+$");
    // The size is tested before the pattern, so the regex never runs on overlong text.
    if (name.empty() || name.size() > kMaxNameBytes || !std::regex_match(name, pattern))
        return "Only letters are accepted for full name";
    return {};
}

std::string checkUsername(const std::string& username) {
    static const std::regex pattern("^[a-zA-Z0-9_]+$");
    if (username.empty() || username.size() > kMaxUsernameBytes ||
        !std::regex_match(username, pattern))
        return "Only letters and _ are accepted for username";
    return {};
}

std::string checkEmail(const std::string& email) {
    // The quoted form ".+" in the pattern would let a tab through, so control characters are
    // refused separately.
    if (email.empty() || email.size() > kMaxEmailBytes || hasControlCharacter(email) ||
        !std::regex_match(email, emailPattern()))
        return "Enter valid email address";
    return {};
}

std::string checkPassword(const std::string& password) {
    // The upper limit counts bytes, the lower one characters: seven "é" are 14 bytes but count as
    // 7.
    if (password.size() > kMaxPasswordBytes)
        return "Password is too long";
    if (characterCount(password) < kMinPasswordCharacters)
        return "Password must not be less than 8 characters";
    return {};
}

} // namespace account_rules
