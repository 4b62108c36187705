// Passwords: reset codes sent to the outbox, reset by code, and change by the signed-in user.
#include "account_rules.h"
#include "crypto.h"
#include "http_error.h"
#include "json_io.h"
#include "json_lines.h"
#include "reset_codes.h"
#include "routes.h"
#include "server.h"
#include "store.h"
#include "throttle.h"
#include "tokens.h"
#include "users.h"

#include <memory>

namespace {
using json_io::Answer;
using json_io::requireString;

void requireAcceptablePassword(const std::string& password) {
    if (const auto problem = account_rules::checkPassword(password); !problem.empty())
        throw HttpError(422, problem);
}

void registerCodeRequest(Server& server) {
    // No mail is sent: each code is appended to the outbox file for tests and developers.
    auto outbox = std::make_shared<JsonLinesFile>(server.dataDir() / "outbox.jsonl");
    auto requests = std::make_shared<Throttle>(5, std::chrono::minutes(15));
    server.post("/api/password/code", [&server, outbox, requests](const httplib::Request& request,
                                                                  httplib::Response& response) {
        const auto body = json_io::readObject(request);
        const std::string email = account_rules::trimmed(requireString(body, "email"));
        if (const auto problem = account_rules::checkEmail(email); !problem.empty())
            throw HttpError(422, problem);
        if (!requests->tryRecord(account_rules::lowercased(email)))
            throw HttpError(429, "Too many reset codes requested, try again later");

        const auto issued =
            server.store().transaction([&](Connection& db) -> std::optional<Answer> {
                const auto user = users::findByEmail(db, email);
                if (!user)
                    return std::nullopt;
                return Answer{{"email", user->email}, {"code", reset_codes::issue(db, user->id)}};
            });
        if (issued)
            outbox->append(*issued);
        json_io::send(response, 200, Answer(issued.has_value()));
    });
}

void registerReset(Server& server) {
    // The reset request carries the code alone, so every wrong code is a guess at all
    // live codes; attempts are counted per client address before the code is looked up, and
    // a right code is taken off the count.
    auto failures = std::make_shared<Throttle>(20, std::chrono::minutes(10));
    server.post("/api/password/reset",
                [&server, failures](const httplib::Request& request, httplib::Response& response) {
                    const auto body = json_io::readObject(request);
                    const std::int64_t code = json_io::requireInteger(body, "code");
                    const std::string password = requireString(body, "password");
                    requireAcceptablePassword(password);
                    const std::string& address = request.remote_addr;
                    if (!failures->tryRecord(address))
                        throw HttpError(429, "Too many wrong reset codes, try again later");

                    std::string passwordHash;
                    try {
                        passwordHash = server.hasher().hash(password);
                    } catch (const HasherBusy&) {
                        failures->refund(address);
                        throw;
                    }
                    const bool reset = server.store().transaction([&](Connection& db) {
                        const auto userId = reset_codes::redeem(db, code);
                        if (!userId)
                            return false;
                        users::setPasswordHash(db, *userId, passwordHash);
                        // Whoever knew the old password is signed out everywhere.
                        tokens::revokeAll(db, *userId);
                        return true;
                    });
                    if (reset)
                        failures->refund(address);
                    json_io::send(response, 200, Answer(reset));
                });
}

void registerChange(Server& server) {
    auto failures = std::make_shared<Throttle>(10, std::chrono::minutes(15));
    server.post("/api/password/update",
                [&server, failures](const httplib::Request& request, httplib::Response& response) {
                    const Caller caller = server.requireUser(request);
                    const auto body = json_io::readObject(request);
                    const std::string current = requireString(body, "old_password");
                    const std::string password = requireString(body, "password");
                    requireAcceptablePassword(password);
                    // No stored password is that long: refused before counting.
                    if (current.size() > account_rules::kMaxPasswordBytes)
                        throw HttpError(422, "Password is too long");
                    const std::string key = std::to_string(caller.user.id);
                    if (!failures->tryRecord(key))
                        throw HttpError(429, "Too many wrong passwords, try again later");
                    bool matches = false;
                    try {
                        matches = server.hasher().verify(caller.user.passwordHash, current);
                    } catch (const HasherBusy&) {
                        failures->refund(key);
                        throw;
                    }
                    if (!matches)
                        throw HttpError(403, "Current password is incorrect");
                    failures->refund(key);

                    const std::string passwordHash = server.hasher().hash(password);
                    server.store().transaction([&](Connection& db) {
                        // A reset that ended this session while the hash was computed wins.
                        if (!users::findByTokenHash(db, caller.tokenHash))
                            throw HttpError(401, "Unauthenticated");
                        users::setPasswordHash(db, caller.user.id, passwordHash);
                        // Other sessions end; the one that made the change stays signed in.
                        tokens::revokeAll(db, caller.user.id, caller.tokenHash);
                    });
                    json_io::send(response, 200, Answer(true));
                });
}
} // namespace

void registerPasswordRoutes(Server& server) {
    registerCodeRequest(server);
    registerReset(server);
    registerChange(server);
}
