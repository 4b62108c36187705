#pragma once

#include <string>

// The rules an account's fields must meet, the same ones the application's forms check, so
// that an account made by hand (curl, tests) looks like one made through the forms.
namespace account_rules {

constexpr std::size_t kMinPasswordCharacters = 8;
// Argon2 accepts any length; the cap only keeps hostile requests cheap.
constexpr std::size_t kMaxPasswordBytes = 1024;
constexpr std::size_t kMaxEmailBytes = 254;

std::string trimmed(const std::string& text);
// ASCII lower case, as the database compares e-mails and user names; used as the key of
// per-account counters.
std::string lowercased(std::string text);

// Each returns an empty text when the value is acceptable, otherwise the refusal message.
std::string checkName(const std::string& name);
std::string checkUsername(const std::string& username);
std::string checkEmail(const std::string& email);
std::string checkPassword(const std::string& password);

} // namespace account_rules
