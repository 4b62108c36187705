// Accounts: sign-in, registration, the signed-in user, profile and subject changes,
// deletion, and the availability checks of the registration form.
#include "account_rules.h"
#include "crypto.h"
#include "http_error.h"
#include "json_io.h"
#include "routes.h"
#include "server.h"
#include "store.h"
#include "throttle.h"
#include "tokens.h"
#include "users.h"

#include <memory>

namespace {
using json_io::Answer;
using json_io::hasKey;
using json_io::optionalInteger;
using json_io::optionalString;
using json_io::requireString;

// These limits count bytes, not characters, so a non-ASCII letter in UTF-8 uses up more than one.
constexpr std::size_t kMaxDeviceFieldBytes = 64;
constexpr std::size_t kMaxPushTokenBytes = 4096;

// The account_rules checks answer with a problem text, and an empty text means the value is
// acceptable. This turns any other answer into a 422 that carries the text to the client.
void refuseUnless(const std::string& problem) {
    if (!problem.empty())
        throw HttpError(422, problem);
}

// Accounts change only themselves; whether another id exists is not revealed.
void requireSelf(const Caller& caller, std::int64_t id) {
    if (caller.user.id != id)
        throw HttpError(403, "You may only change your own account");
}

// Works slot by slot with three outcomes: an absent key leaves the stored subject alone, a key for
// which optionalInteger answers nothing clears it, and an identifier from 1 upwards replaces it.
// Keys and subjects are matched by position, and the shared Slots parameter makes arrays of
// different lengths fail to compile.
template <std::size_t Slots>
void applySubjects(const nlohmann::json& body, const std::array<const char*, Slots>& keys,
                   std::array<std::optional<std::int64_t>, Slots>& subjects) {
    for (std::size_t slot = 0; slot < Slots; ++slot) {
        if (!hasKey(body, keys[slot]))
            continue;
        const auto subject = optionalInteger(body, keys[slot]);
        if (subject && *subject < 1)
            throw HttpError(422,
                            std::string("Field '") + keys[slot] + "' must be a subject identifier");
        subjects[slot] = subject;
    }
}

// Changes only the fields present in the body. It may throw after some fields of the record are
// already set; that is harmless to the stored account, because updateAccount saves only after the
// change has returned.
void applyProfile(const nlohmann::json& body, UserRecord& user) {
    if (hasKey(body, "name")) {
        user.name = account_rules::trimmed(requireString(body, "name"));
        refuseUnless(account_rules::checkName(user.name));
    }
    if (hasKey(body, "username")) {
        user.username = account_rules::trimmed(requireString(body, "username"));
        refuseUnless(account_rules::checkUsername(user.username));
    }
    if (hasKey(body, "fcm_token")) {
        // Here the key may be present without a text, which removes the stored token; the length
        // test then has nothing to check.
        user.fcmToken = optionalString(body, "fcm_token");
        if (user.fcmToken && user.fcmToken->size() > kMaxPushTokenBytes)
            throw HttpError(422, "Field 'fcm_token' is too long");
    }
    applySubjects(body, kUtmeSubjectKeys, user.utmeSubjects);
}

// Applies `change` to the stored account and saves it, all under one lock so that
// concurrent changes (device report and subject choice at start-up) never undo each other.
// Answers 409 when the user name now clashes with another account.
template <class Change> Answer updateAccount(Server& server, std::int64_t id, Change&& change) {
    try {
        return server.store().transaction([&](Connection& db) {
            // The record is read again here instead of reusing the caller's copy, which was loaded
            // before this transaction and may miss a change made since. If the account has been
            // deleted in between, the answer is the same 401 as for a caller who is not signed in.
            auto user = users::findById(db, id);
            if (!user)
                throw HttpError(401, "Unauthenticated");
            change(*user);
            // An unchanged user name finds the account itself, so only a holder with a different
            // id is a clash.
            const auto holder = users::findByUsername(db, user->username);
            if (holder && holder->id != user->id)
                throw HttpError(409, "Please pick a different username");
            users::save(db, *user);
            return users::toJson(*user);
        });
    } catch (const SqlError& error) {
        // A constraint failure from the database is reported as the same clash as the lookup
        // above; any other database error is passed on unchanged.
        if (!error.isConstraint())
            throw;
        throw HttpError(409, "Please pick a different username");
    }
}

// The handler outlives this function, so it holds the throttle through a shared pointer captured
// by value. All sign-in requests therefore count against the same object.
void registerSignIn(Server& server) {
    // Sign-ins per e-mail, so a password cannot be guessed at full speed. Each attempt is
    // counted before its password is checked, and a right password clears the count.
    auto attempts = std::make_shared<Throttle>(10, std::chrono::minutes(15));
    server.post("/api/login", [&server, attempts](const httplib::Request& request,
                                                  httplib::Response& response) {
        const auto body = json_io::readObject(request);
        const std::string email = account_rules::trimmed(requireString(body, "email"));
        const std::string password = requireString(body, "password");
        // Neither can belong to an account: refused before counting, so they lock no one.
        if (email.size() > account_rules::kMaxEmailBytes)
            throw HttpError(422, "Field 'email' is too long");
        if (password.size() > account_rules::kMaxPasswordBytes)
            throw HttpError(422, "Password is too long");
        // The throttle key is lowercased so that varying the case of the letters does not start a
        // fresh count.
        const std::string key = account_rules::lowercased(email);
        if (!attempts->tryRecord(key))
            throw HttpError(429, "Too many failed sign-ins, try again later");

        const auto user =
            server.store().access([&](Connection& db) { return users::findByEmail(db, email); });
        // An unknown e-mail also goes through the hasher and ends in the same 401 as a wrong
        // password, so this answer does not tell the two apart. accepted can become true only when
        // a user was found, which is why user-> needs no further test below.
        bool accepted = false;
        try {
            if (user)
                accepted = server.hasher().verify(user->passwordHash, password);
            else
                server.hasher().verifyAgainstNothing(password);
        } catch (const HasherBusy&) {
            // Not checked, so not a guess.
            attempts->refund(key);
            throw;
        }
        if (!accepted)
            throw HttpError(401, "Invalid email or password");
        // Reached only after a right password; a wrong one has already left through the 401 with
        // its attempt still counted.
        attempts->forget(key);
        const std::string token =
            server.store().access([&](Connection& db) { return tokens::issue(db, user->id); });
        json_io::send(response, 200, Answer{{"token", token}});
    });
}

// Registration runs from cheap to costly: field rules, a first lookup for clashes, the throttle,
// the password hash, and last the insert. A request refused early therefore costs neither a hash
// nor a place in the client's count.
void registerRegistration(Server& server) {
    // Each new account costs a password hash and a row; counted per client address once the
    // fields are acceptable.
    auto registrations = std::make_shared<Throttle>(20, std::chrono::minutes(10));
    server.post("/api/register", [&server, registrations](const httplib::Request& request,
                                                          httplib::Response& response) {
        const auto body = json_io::readObject(request);
        UserRecord user;
        user.name = account_rules::trimmed(requireString(body, "name"));
        user.username = account_rules::trimmed(requireString(body, "username"));
        user.email = account_rules::trimmed(requireString(body, "email"));
        const std::string password = requireString(body, "password");
        refuseUnless(account_rules::checkName(user.name));
        refuseUnless(account_rules::checkUsername(user.username));
        refuseUnless(account_rules::checkEmail(user.email));
        refuseUnless(account_rules::checkPassword(password));

        // Used twice, once before hashing and once inside the inserting transaction. The user name
        // is tested first, so when both are taken the client hears about the user name.
        const auto conflict = [&](Connection& db) -> std::string {
            if (users::findByUsername(db, user.username))
                return "Please pick a different username";
            if (users::findByEmail(db, user.email))
                return "Email not available";
            return {};
        };
        if (const auto problem = server.store().access(conflict); !problem.empty())
            throw HttpError(409, problem);
        if (!registrations->tryRecord(request.remote_addr))
            throw HttpError(429, "Too many new accounts, try again later");
        try {
            // Hashing happens between the two store calls, so the slow step does not hold up other
            // users of the store.
            user.passwordHash = server.hasher().hash(password);
        } catch (const HasherBusy&) {
            // No hash was made, so the attempt is given back before the error goes on.
            registrations->refund(request.remote_addr);
            throw;
        }
        try {
            // Checked again under the lock: another registration may have won
            // meanwhile.
            user = server.store().transaction([&](Connection& db) {
                if (const auto problem = conflict(db); !problem.empty())
                    throw HttpError(409, problem);
                // The record that create returns replaces the local one, so the response describes
                // the account as create answered it.
                return users::create(db, user);
            });
        } catch (const SqlError& error) {
            // The constraint error is not traced to a column here, so the message names both
            // fields.
            if (!error.isConstraint())
                throw;
            throw HttpError(409, "Username or email not available");
        }
        json_io::send(response, 200, users::toJson(user));
    });
}

void registerCurrentUser(Server& server) {
    server.get("/api/users/auth",
               [&server](const httplib::Request& request, httplib::Response& response) {
                   json_io::send(response, 200, users::toJson(server.requireUser(request).user));
               });

    // The path carries no id: the change goes to the account that requireUser finds, so no
    // requireSelf is needed.
    server.patch("/api/users/device-version", [&server](const httplib::Request& request,
                                                        httplib::Response& response) {
        const Caller caller = server.requireUser(request);
        const auto body = json_io::readObject(request);
        const std::string platform = requireString(body, "platform");
        const std::string version = requireString(body, "version");
        // Both values are checked before the store is touched, and they are not trimmed, so spaces
        // count towards the length.
        for (const auto& value : {platform, version})
            if (value.empty() || value.size() > kMaxDeviceFieldBytes)
                throw HttpError(422,
                                "Fields 'platform' and 'version' must be short, non-empty texts");
        json_io::send(response, 200, updateAccount(server, caller.user.id, [&](UserRecord& user) {
                          user.platform = platform;
                          user.version = version;
                      }));
    });

    server.patch(R"(/api/users/(\d+))", [&server](const httplib::Request& request,
                                                  httplib::Response& response) {
        const Caller caller = server.requireUser(request);
        // The id in the path is only compared with the caller's; the update below uses the
        // caller's own id. Since this comes before the body is read, a foreign id gets 403
        // whatever the body holds.
        requireSelf(caller, json_io::pathId(request));
        const auto body = json_io::readObject(request);
        json_io::send(response, 200, updateAccount(server, caller.user.id, [&](UserRecord& user) {
                          applyProfile(body, user);
                      }));
    });

    // The path pattern must match the whole path, so this route and the one above do not compete:
    // "waec/5" is not a run of digits. Only the WAEC slots are handled here; other keys in the
    // body are ignored.
    server.patch(R"(/api/users/waec/(\d+))", [&server](const httplib::Request& request,
                                                       httplib::Response& response) {
        const Caller caller = server.requireUser(request);
        requireSelf(caller, json_io::pathId(request));
        const auto body = json_io::readObject(request);
        json_io::send(response, 200, updateAccount(server, caller.user.id, [&](UserRecord& user) {
                          applySubjects(body, kWaecSubjectKeys, user.waecSubjects);
                      }));
    });

    // Takes no body. As with the updates, the id removed is that of the signed-in caller, after
    // the path id has been found equal to it.
    server.del(R"(/api/users/(\d+))", [&server](const httplib::Request& request,
                                                httplib::Response& response) {
        const Caller caller = server.requireUser(request);
        requireSelf(caller, json_io::pathId(request));
        // Tokens and reset codes go with the account (foreign keys cascade).
        server.store().transaction([&](Connection& db) { users::remove(db, caller.user.id); });
        json_io::send(response, 200, Answer(true));
    });
}

// The registration form asks whether a user name or e-mail is taken. Only the matching
// field is answered, never the rest of the account.
void registerAvailabilityChecks(Server& server) {
    // The pattern takes a single path segment. A 404 is the answer for an e-mail that is still
    // free, and a match returns the address as stored, which may differ from the text in the path.
    server.get(R"(/api/users/email/([^/]+))", [&server](const httplib::Request& request,
                                                        httplib::Response& response) {
        const std::string email = request.matches[1].str();
        const auto user =
            server.store().access([&](Connection& db) { return users::findByEmail(db, email); });
        if (!user)
            throw HttpError(404, "No account uses this email");
        json_io::send(response, 200, Answer{{"email", user->email}});
    });

    server.get(R"(/api/users/username/([^/]+))",
               [&server](const httplib::Request& request, httplib::Response& response) {
                   const std::string username = request.matches[1].str();
                   const auto user = server.store().access(
                       [&](Connection& db) { return users::findByUsername(db, username); });
                   // Same contract as the e-mail check: 404 means the name is free.
                   if (!user)
                       throw HttpError(404, "No account uses this username");
                   json_io::send(response, 200, Answer{{"username", user->username}});
               });
}
} // namespace

// The four groups can be registered in any order, because no two patterns for the same HTTP method
// match the same path. Call this once per server: each call creates new throttles for sign-in and
// registration.
void registerAccountRoutes(Server& server) {
    registerSignIn(server);
    registerRegistration(server);
    registerCurrentUser(server);
    registerAvailabilityChecks(server);
}
