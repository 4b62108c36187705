#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

// Reading request bodies and writing answers. Every reader refuses a wrong type with an
// HttpError (400 for a body that is not a JSON object, 422 for a field), so a handler never
// sees a value of the wrong shape and nlohmann's own type errors never escape.
namespace json_io {

using Answer = nlohmann::ordered_json;

nlohmann::json readObject(const httplib::Request& request);
// The same for a body that must be a JSON array.
nlohmann::json readArray(const httplib::Request& request);

bool hasKey(const nlohmann::json& body, const char* key);

std::string requireString(const nlohmann::json& body, const char* key);
// Absent or null gives nothing.
std::optional<std::string> optionalString(const nlohmann::json& body, const char* key);
std::int64_t requireInteger(const nlohmann::json& body, const char* key);
std::optional<std::int64_t> optionalInteger(const nlohmann::json& body, const char* key);

// Decimal identifier from a path segment that the route pattern already limited to digits.
std::int64_t pathId(const httplib::Request& request, std::size_t group = 1);

void send(httplib::Response& response, int status, const Answer& answer);
void sendMessage(httplib::Response& response, int status, const std::string& message);

} // namespace json_io
