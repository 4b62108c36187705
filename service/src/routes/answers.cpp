// Submitted sessions of the three tracks: scoring a session and reading back one subject of a
// stored session for review.
#include "answers.h"

#include "json_io.h"
#include "routes.h"
#include "server.h"
#include "store.h"

namespace {
using banks::Track;

// A name that is neither of the first two falls to Utme instead of failing, which holds only while
// the calling route's pattern admits just these three names. A track added to that pattern needs
// its own case here.
Track trackNamed(const std::string& name) {
    if (name == "waec")
        return Track::Waec;
    return name == "putme" ? Track::Putme : Track::Utme;
}

// Score ids are the service's own (hex digits and hyphens) or a device's UUID.
constexpr const char* kScoreId = "([0-9A-Za-z-]{1,64})";

// Relies on the route capturing the score id as group 1 and the subject as group 2. The caller's
// own id goes into the lookup beside them, so the query knows who is asking.
void sendReview(Server& server, const httplib::Request& request, httplib::Response& response,
                Track track) {
    const Caller caller = server.requireUser(request);
    const std::string scoreId = request.matches[1].str();
    const std::int64_t subjectId = json_io::pathId(request, 2);
    json_io::send(response, 200, server.store().access([&](Connection& db) {
        return answers::forReview(db, track, caller.user.id, scoreId, subjectId);
    }));
}
} // namespace

void registerAnswerRoutes(Server& server) {
    server.post(R"(/api/(utme|waec|putme)/answers)",
                [&server](const httplib::Request& request, httplib::Response& response) {
                    const Caller caller = server.requireUser(request);
                    const Track track = trackNamed(request.matches[1].str());
                    // Reading the body before the transaction opens means that a body that cannot
                    // be read costs no database work.
                    const nlohmann::json body = json_io::readArray(request);
                    json_io::send(response, 200, server.store().transaction([&](Connection& db) {
                        return answers::submit(db, track, caller.user, body);
                    }));
                });

    // kScoreId brings its own parentheses, which makes it group 1 and the digits group 2, as
    // sendReview expects. The track is fixed by the route because these paths do not capture it.
    server.get(std::string("/api/answers/utme/") + kScoreId + R"(/(\d+))",
               [&server](const httplib::Request& request, httplib::Response& response) {
                   sendReview(server, request, response, Track::Utme);
               });
    server.get(std::string("/api/waec/answers/") + kScoreId + R"(/(\d+))",
               [&server](const httplib::Request& request, httplib::Response& response) {
                   sendReview(server, request, response, Track::Waec);
               });
    server.get(std::string("/api/putme/answers/") + kScoreId + R"(/(\d+))",
               [&server](const httplib::Request& request, httplib::Response& response) {
                   sendReview(server, request, response, Track::Putme);
               });
}
