// A user's stored sessions per track: the recent and all score rows, and the statistics.
#include "scores.h"

#include "http_error.h"
#include "json_io.h"
#include "routes.h"
#include "server.h"
#include "store.h"

#include <charconv>

namespace {
using banks::Track;

// The route patterns let only the three known names through, so the last case stands for "utme". A
// track added to a pattern needs its own case here, or it would be served as Utme.
Track trackNamed(const std::string& name) {
    if (name == "waec")
        return Track::Waec;
    return name == "putme" ? Track::Putme : Track::Utme;
}

// The recent rows name their user in the path; only that user may read them.
void sendRecent(Server& server, const httplib::Request& request, httplib::Response& response,
                Track track, std::size_t userGroup) {
    // `userGroup` says which capture of the path holds the user id: 1 in the Utme route, 2 where
    // the track name takes the first. The query then uses the caller's own id.
    const Caller caller = server.requireUser(request);
    if (json_io::pathId(request, userGroup) != caller.user.id)
        throw HttpError(403, "You may only read your own scores");
    json_io::send(response, 200, server.store().access([&](Connection& db) {
        return scores::recent(db, track, caller.user.id);
    }));
}

// `utc_offset`: the candidate's minutes east of UTC; absent means UTC.
int utcOffset(const httplib::Request& request) {
    if (!request.has_param("utc_offset"))
        return 0;
    const std::string text = request.get_param_value("utc_offset");
    int minutes = 0;
    // `from_chars` takes a minus sign but no plus sign or leading space, and stops at the first
    // character that does not fit. "-60" gives -60; "60.5" stops at the point, so `end` falls
    // short and it is refused. An empty value and a number too big for int are reported through
    // `error`.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), minutes);
    if (error != std::errc() || end != text.data() + text.size() || minutes < scores::kMinOffset ||
        minutes > scores::kMaxOffset)
        throw HttpError(422, "utc_offset must be whole minutes between " +
                                 std::to_string(scores::kMinOffset) + " and " +
                                 std::to_string(scores::kMaxOffset));
    return minutes;
}
} // namespace

void registerScoreRoutes(Server& server) {
    // The trailing number is part of the published path and carries nothing.
    server.get(R"(/api/scores/recent/user/(\d+)/(\d+))",
               [&server](const httplib::Request& request, httplib::Response& response) {
                   sendRecent(server, request, response, Track::Utme, 1);
               });
    server.get(R"(/api/(waec|putme)/scores/recent/user/(\d+)/(\d+))",
               [&server](const httplib::Request& request, httplib::Response& response) {
                   sendRecent(server, request, response, trackNamed(request.matches[1].str()), 2);
               });
    // No user id in this path: the rows are chosen by the token's user, so no ownership check is
    // needed.
    server.get(R"(/api/(utme|waec|putme)/scores/user)",
               [&server](const httplib::Request& request, httplib::Response& response) {
                   const Caller caller = server.requireUser(request);
                   const Track track = trackNamed(request.matches[1].str());
                   json_io::send(response, 200, server.store().access([&](Connection& db) {
                       return scores::all(db, track, caller.user.id);
                   }));
               });
    server.get(R"(/api/(utme|waec|putme)/stats/all)",
               [&server](const httplib::Request& request, httplib::Response& response) {
                   const Caller caller = server.requireUser(request);
                   const Track track = trackNamed(request.matches[1].str());
                   // Parsed before the store is entered, so a bad offset is refused without
                   // running a query.
                   const int offset = utcOffset(request);
                   json_io::send(response, 200, server.store().access([&](Connection& db) {
                       return scores::stats(db, track, caller.user.id, offset);
                   }));
               });
}
