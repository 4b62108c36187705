/*
 * Turns request bodies and path segments into checked values, and writes JSON answers. A body
 * passes the emptiness and depth tests before it is parsed, and its outer shape is tested last.
 * Handlers then pull fields from it by key, where the require functions build on the optional ones
 * and also refuse an absent or null field. Refusals are thrown as HttpError, so a reader that
 * returns has a usable value.
 */
#include "json_io.h"

#include "http_error.h"

#include <charconv>
#include <cmath>
#include <httplib.h>
#include <limits>

namespace json_io {
namespace {
// No request of this service nests deeper; refusing deeper input up front keeps a hostile
// body of a million brackets from costing memory or stack.
constexpr int kMaxDepth = 32;

// Scans the raw text before parsing, following strings and escapes so that brackets inside a
// string do not count. 32 open levels pass and the 33rd is refused. Whether brackets match is left
// to the parser.
bool nestsTooDeep(const std::string& text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

[[noreturn]] void wrongType(const char* key, const char* expected) {
    throw HttpError(422, std::string("Field '") + key + "' must be " + expected);
}

// Treats a null value like an absent key. The pointer refers into `body` and is valid only while
// that object lives unchanged.
const nlohmann::json* field(const nlohmann::json& body, const char* key) {
    const auto found = body.find(key);
    return found == body.end() || found->is_null() ? nullptr : &*found;
}

std::optional<std::int64_t> asInteger(const nlohmann::json& value) {
    // is_number_integer is also true for unsigned values, so those are excluded here and get their
    // own range check below.
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<std::int64_t>();
    // The parser stores non-negative whole numbers as unsigned. Anything above 9223372036854775807
    // would turn negative in the cast, so it gives nothing.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return static_cast<std::int64_t>(number);
        return std::nullopt;
    }
    if (value.is_number_float()) {
        // Some JSON writers send whole numbers as 12.0; take those, refuse fractions.
        const double number = value.get<double>();
        // Below 9.0e15, which is under 2^53, a double holds whole numbers exactly and the cast
        // cannot overflow. 12.0 gives 12; 12.5 gives nothing.
        if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 9.0e15)
            return static_cast<std::int64_t>(number);
    }
    return std::nullopt;
}
} // namespace

namespace {
nlohmann::json parseBody(const httplib::Request& request, const char* shape) {
    if (request.body.empty())
        throw HttpError(400, std::string("Request body must be a JSON ") + shape);
    if (nestsTooDeep(request.body))
        throw HttpError(400, "Request body nests too deeply");
    // The last argument turns parse exceptions off; a syntax error comes back as a discarded value
    // instead.
    nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (body.is_discarded())
        throw HttpError(400, "Request body is not valid JSON");
    return body;
}
} // namespace

nlohmann::json readObject(const httplib::Request& request) {
    nlohmann::json body = parseBody(request, "object");
    if (!body.is_object())
        throw HttpError(400, "Request body must be a JSON object");
    return body;
}

nlohmann::json readArray(const httplib::Request& request) {
    nlohmann::json body = parseBody(request, "array");
    if (!body.is_array())
        throw HttpError(400, "Request body must be a JSON array");
    return body;
}

// True also for a key whose value is null, which the optional readers cannot tell from an absent
// one.
bool hasKey(const nlohmann::json& body, const char* key) {
    return body.contains(key);
}

std::string requireString(const nlohmann::json& body, const char* key) {
    const auto value = optionalString(body, key);
    // Absent and null end here with the same 422 that optionalString throws for a wrong type.
    if (!value)
        wrongType(key, "a text");
    return *value;
}

std::optional<std::string> optionalString(const nlohmann::json& body, const char* key) {
    const nlohmann::json* value = field(body, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        wrongType(key, "a text");
    return value->get<std::string>();
}

std::int64_t requireInteger(const nlohmann::json& body, const char* key) {
    const auto value = optionalInteger(body, key);
    if (!value)
        wrongType(key, "an integer");
    return *value;
}

std::optional<std::int64_t> optionalInteger(const nlohmann::json& body, const char* key) {
    const nlohmann::json* value = field(body, key);
    if (!value)
        return std::nullopt;
    const auto number = asInteger(*value);
    if (!number)
        wrongType(key, "an integer");
    return number;
}

std::int64_t pathId(const httplib::Request& request, std::size_t group) {
    if (request.matches.size() <= group)
        throw HttpError(404, "Not found");
    const std::string text = request.matches[group].str();
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // Digits too large for 64 bits give an error, and leftover characters leave `end` short of the
    // text's end. Both answer 404, as for an identifier that does not exist.
    if (error != std::errc() || end != text.data() + text.size())
        throw HttpError(404, "Not found");
    return id;
}

void send(httplib::Response& response, int status, const Answer& answer) {
    response.status = status;
    response.set_header("Cache-Control", "no-store");
    // Writes compact JSON. Invalid UTF-8 in a text is replaced by U+FFFD; the default handler
    // would throw while the answer is being written.
    response.set_content(answer.dump(-1, ' ', false, Answer::error_handler_t::replace),
                         "application/json; charset=utf-8");
}

void sendMessage(httplib::Response& response, int status, const std::string& message) {
    send(response, status, Answer{{"message", message}});
}

} // namespace json_io
