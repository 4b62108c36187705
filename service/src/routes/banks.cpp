// Question banks of the UTME and WAEC tracks: subjects, objective questions with their
// options, and the WAEC theory questions with their model answers.
#include "banks.h"

#include "json_io.h"
#include "routes.h"
#include "server.h"
#include "store.h"

namespace {
using banks::QuestionFilter;
using banks::Track;

Track trackOf(const httplib::Request& request) {
    return request.matches[1].str() == "waec" ? Track::Waec : Track::Utme;
}

// Answers the questions of `filter` to a signed-in caller.
void sendQuestions(Server& server, const httplib::Request& request, httplib::Response& response,
                   const QuestionFilter& filter) {
    server.requireUser(request);
    const auto list =
        server.store().access([&](Connection& db) { return banks::questions(db, filter); });
    json_io::send(response, 200, list);
}
} // namespace

void registerBankRoutes(Server& server) {
    server.get("/api/subjects", [&server](const httplib::Request& request,
                                          httplib::Response& response) {
        server.requireUser(request);
        json_io::send(response, 200,
                      server.store().access([](Connection& db) { return banks::allSubjects(db); }));
    });

    server.get(R"(/api/(utme|waec)/subjects/questions)",
               [&server](const httplib::Request& request, httplib::Response& response) {
                   server.requireUser(request);
                   const Track track = trackOf(request);
                   json_io::send(response, 200, server.store().access([track](Connection& db) {
                       return banks::subjectsWithYears(db, track);
                   }));
               });

    server.get(R"(/api/(utme|waec)/questions/subject/(\d+))",
               [&server](const httplib::Request& request, httplib::Response& response) {
                   QuestionFilter filter{trackOf(request)};
                   filter.subjectId = json_io::pathId(request, 2);
                   sendQuestions(server, request, response, filter);
               });

    server.get(R"(/api/(utme|waec)/questions/(\d+)/(\d+))",
               [&server](const httplib::Request& request, httplib::Response& response) {
                   QuestionFilter filter{trackOf(request)};
                   filter.subjectId = json_io::pathId(request, 2);
                   filter.year = json_io::pathId(request, 3);
                   sendQuestions(server, request, response, filter);
               });

    server.get(R"(/api/waec/questions/theory/(\d+))",
               [&server](const httplib::Request& request, httplib::Response& response) {
                   QuestionFilter filter{Track::Waec, true};
                   filter.subjectId = json_io::pathId(request, 1);
                   sendQuestions(server, request, response, filter);
               });

    server.get(R"(/api/waec/questions/theory/(\d+)/(\d+))",
               [&server](const httplib::Request& request, httplib::Response& response) {
                   QuestionFilter filter{Track::Waec, true};
                   filter.subjectId = json_io::pathId(request, 1);
                   filter.year = json_io::pathId(request, 2);
                   sendQuestions(server, request, response, filter);
               });
}
