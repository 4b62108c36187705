// Question banks of the UTME and WAEC tracks: subjects, objective questions with their
// options, and the WAEC theory questions with their model answers.
#include "banks.h"

#include "bank_cache.h"
#include "json_io.h"
#include "routes.h"
#include "server.h"
#include "store.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace {
using banks::QuestionFilter;
using banks::Track;

// Whether the request's Accept-Encoding takes gzip: listed (or "*") with a weight above zero.
bool acceptsGzip(const httplib::Request& request) {
    // Spaces and tabs are dropped and letters lowered before comparing, so "GZip ; Q=0.5" is read
    // as "gzip;q=0.5". The first entry that names gzip or "*" decides the answer, and later
    // entries are not looked at.
    std::istringstream list(request.get_header_value("Accept-Encoding"));
    std::string entry;
    while (std::getline(list, entry, ',')) {
        std::string token;
        for (const char c : entry)
            if (c != ' ' && c != '\t')
                token.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        const auto semicolon = token.find(';');
        const std::string name = token.substr(0, semicolon);
        if (name != "gzip" && name != "*")
            continue;
        // The search for the weight starts at the semicolon. An entry without parameters or
        // without "q=" counts as accepted; otherwise the number after "q=" decides: "gzip;q=0.5"
        // gives 0.5 and true, "gzip;q=0" gives 0 and false.
        const auto weight = token.find("q=", semicolon == std::string::npos ? 0 : semicolon);
        return semicolon == std::string::npos || weight == std::string::npos ||
               std::strtod(token.c_str() + weight + 2, nullptr) > 0.0;
    }
    return false;
}

// A subject's whole bank from the cache, compressed when the client takes gzip.
void sendBank(Server& server, BankCache& cache, const httplib::Request& request,
              httplib::Response& response, Track track, bool theory) {
    server.requireUser(request);
    // The theory route captures only the subject, as group 1, while the objective route captures
    // the track first and the subject second. A change to either pattern must keep this choice of
    // group in step.
    const auto bank = cache.bank(track, theory, json_io::pathId(request, theory ? 1 : 2));
    response.status = 200;
    response.set_header("Cache-Control", "no-store");
    // The same URL has two possible bodies, so the answer names the request header that selects
    // between them. It is set on both branches, since a plain answer depends on that header as
    // much as a compressed one.
    response.set_header("Vary", "Accept-Encoding");
    if (acceptsGzip(request)) {
        // The cache already holds the compressed bytes, so nothing is compressed per request. The
        // header must go with this body only; without it a client would try to parse gzip data as
        // JSON.
        response.set_header("Content-Encoding", "gzip");
        response.set_content(bank->gzip, "application/json; charset=utf-8");
    } else {
        response.set_content(bank->json, "application/json; charset=utf-8");
    }
}

// Usable only on routes whose first group is the track. Their patterns admit just "utme" and
// "waec", which is why everything but "waec" can mean Utme.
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
    // One cache serves the sizes, objective and theory handlers. Each of them captures the shared
    // pointer by value, so the cache outlives this function and lasts as long as a handler holds
    // it.
    auto cache = std::make_shared<BankCache>(server.store());

    server.get(R"(/api/(utme|waec)/questions/sizes)",
               [&server, cache](const httplib::Request& request, httplib::Response& response) {
                   server.requireUser(request);
                   json_io::send(response, 200, cache->sizes(trackOf(request)));
               });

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
               [&server, cache](const httplib::Request& request, httplib::Response& response) {
                   sendBank(server, *cache, request, response, trackOf(request), false);
               });

    // Both segments must be digits, so a path such as "questions/subject/12" does not match here
    // and is left to the route above.
    server.get(R"(/api/(utme|waec)/questions/(\d+)/(\d+))",
               [&server](const httplib::Request& request, httplib::Response& response) {
                   QuestionFilter filter{trackOf(request)};
                   filter.subjectId = json_io::pathId(request, 2);
                   filter.year = json_io::pathId(request, 3);
                   sendQuestions(server, request, response, filter);
               });

    server.get(R"(/api/waec/questions/theory/(\d+))",
               [&server, cache](const httplib::Request& request, httplib::Response& response) {
                   sendBank(server, *cache, request, response, Track::Waec, true);
               });

    server.get(R"(/api/waec/questions/theory/(\d+)/(\d+))",
               [&server](const httplib::Request& request, httplib::Response& response) {
                   // The second value selects theory questions. With the track fixed in the path,
                   // subject and year are groups 1 and 2 here, not 2 and 3 as in the objective
                   // route.
                   QuestionFilter filter{Track::Waec, true};
                   filter.subjectId = json_io::pathId(request, 1);
                   filter.year = json_io::pathId(request, 2);
                   sendQuestions(server, request, response, filter);
               });
}
