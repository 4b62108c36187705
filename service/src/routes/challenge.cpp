// The challenge game of the UTME ("/api/wwtbam/…") and WAEC ("/api/waec/wwtbam/…") tracks:
// a game's questions, the player's points, the month's ranking and last month's winners.
#include "challenge.h"

#include "clock.h"
#include "http_error.h"
#include "json_io.h"
#include "routes.h"
#include "server.h"
#include "store.h"

namespace {
using banks::Track;

// The player of the request; a suspended account may not play.
Caller requirePlayer(Server& server, const httplib::Request& request) {
    // Used by the handlers that draw questions and add points. The handlers for points, ranking
    // and winners call requireUser directly, so a suspended account can still read those.
    Caller caller = server.requireUser(request);
    if (caller.user.status == 1)
        throw HttpError(403, "Policy violation: This account has been suspended");
    return caller;
}

// Registers the same six routes under the given prefix, once per track. The handlers run long
// after this call returns, so they copy the track; the server is held by reference and must
// outlive them.
void registerTrack(Server& server, Track track, const std::string& prefix) {
    server.get(prefix + "/questions", [&server, track](const httplib::Request& request,
                                                       httplib::Response& response) {
        const Caller caller = requirePlayer(server, request);
        json_io::send(response, 200, server.store().access([&](Connection& db) {
            return challenge::drawQuestions(db, track, caller.user, challenge::kQuestionsPerGame);
        }));
    });

    server.post(prefix + "/user/add",
                [&server, track](const httplib::Request& request, httplib::Response& response) {
                    const Caller caller = requirePlayer(server, request);
                    const nlohmann::json body = json_io::readObject(request);
                    // Points go only to the token's own account, one answer at a time.
                    const auto target = json_io::optionalInteger(body, "user_id");
                    // The field may be left out, in which case the points go to the caller. When
                    // it is present it must equal the caller's id, and addPoints receives the
                    // token's id in either case.
                    if (target && *target != caller.user.id)
                        throw HttpError(403, "You may only add points to your own account");
                    const std::int64_t change = json_io::requireInteger(body, "points");
                    // Zero is refused along with larger steps, so one request moves the total by
                    // exactly one point up or down.
                    if (change != 1 && change != -1)
                        throw HttpError(422, "Field 'points' must be 1 or -1");
                    // The month comes from the server's clock and not from the request, so a
                    // client cannot choose which month its points count for. It is fixed before
                    // the transaction starts.
                    const std::string month = challenge::monthOf(unixSeconds());
                    server.store().transaction([&](Connection& db) {
                        return challenge::addPoints(db, track, caller.user.id, month, change);
                    });
                    json_io::send(response, 200, json_io::Answer{{"status", true}});
                });

    server.get(prefix + "/user/current-month-points",
               [&server, track](const httplib::Request& request, httplib::Response& response) {
                   const Caller caller = server.requireUser(request);
                   const std::string month = challenge::monthOf(unixSeconds());
                   json_io::send(response, 200, server.store().access([&](Connection& db) {
                       return challenge::pointsOf(db, track, caller.user.id, month);
                   }));
               });

    server.get(prefix + "/user/last-month-points", [&server, track](const httplib::Request& request,
                                                                    httplib::Response& response) {
        const Caller caller = server.requireUser(request);
        // The current month is worked out first and then stepped back by one. The winners route
        // derives its month in the same way, so both answer for the same month.
        const std::string month = challenge::monthBefore(challenge::monthOf(unixSeconds()));
        json_io::send(response, 200, server.store().access([&](Connection& db) {
            return challenge::pointsOf(db, track, caller.user.id, month);
        }));
    });

    server.get(prefix + "/current-month-rank",
               [&server, track](const httplib::Request& request, httplib::Response& response) {
                   server.requireUser(request);
                   const std::string month = challenge::monthOf(unixSeconds());
                   json_io::send(response, 200, server.store().access([&](Connection& db) {
                       // The month and the size limit are both passed to the query, so the length
                       // of the list is bounded there and not trimmed afterwards.
                       return challenge::ranking(db, track, month, challenge::kRankingSize);
                   }));
               });

    server.get(prefix + "/last-month-winners", [&server, track](const httplib::Request& request,
                                                                httplib::Response& response) {
        server.requireUser(request);
        // Computed anew on each request, so the answer moves on to the next month by itself once
        // the clock passes the month's end.
        const std::string month = challenge::monthBefore(challenge::monthOf(unixSeconds()));
        json_io::send(response, 200, server.store().access([&](Connection& db) {
            return challenge::winners(db, track, month);
        }));
    });
}
} // namespace

void registerChallengeRoutes(Server& server) {
    registerTrack(server, Track::Utme, "/api/wwtbam");
    registerTrack(server, Track::Waec, "/api/waec/wwtbam");
}
