// The post-UTME track: institutions, their faculties, the subjects of a faculty group and the
// questions of one group, subject and year.
#include "banks.h"
#include "json_io.h"
#include "routes.h"
#include "server.h"
#include "store.h"

// The four reads narrow from institution to faculty group to one paper. Each handler checks the
// token before it reads the path or the store, and drops the user it gets, so the choice of data
// depends on the path alone.
void registerPutmeRoutes(Server& server) {
    server.get("/api/putme/institutions",
               [&server](const httplib::Request& request, httplib::Response& response) {
                   server.requireUser(request);
                   json_io::send(response, 200, server.store().access([](Connection& db) {
                       return banks::institutions(db);
                   }));
               });

    // The pattern admits digits only, so a negative or non-numeric id does not match this route.
    server.get(R"(/api/putme/faculties/(\d+))", [&server](const httplib::Request& request,
                                                          httplib::Response& response) {
        server.requireUser(request);
        const std::int64_t institutionId = json_io::pathId(request);
        json_io::send(response, 200, server.store().access([institutionId](Connection& db) {
            return banks::faculties(db, institutionId);
        }));
    });

    // The number is a faculty group's id, not a subject's, although the path speaks of subjects.
    server.get(R"(/api/putme/subjects/questions/(\d+))",
               [&server](const httplib::Request& request, httplib::Response& response) {
                   server.requireUser(request);
                   const std::int64_t groupId = json_io::pathId(request);
                   json_io::send(response, 200, server.store().access([groupId](Connection& db) {
                       return banks::subjectsWithYears(db, banks::Track::Putme, groupId);
                   }));
               });

    server.get(R"(/api/putme/questions/(\d+)/(\d+)/(\d+))",
               [&server](const httplib::Request& request, httplib::Response& response) {
                   server.requireUser(request);
                   // The path's numbers are taken by position: `/questions/3/14/2010` means group
                   // 3, subject 14, year 2010. Swapping two groups would still compile and
                   // silently select another paper. Filter fields not set here keep their
                   // defaults.
                   banks::QuestionFilter filter{banks::Track::Putme};
                   filter.facultyGroupId = json_io::pathId(request, 1);
                   filter.subjectId = json_io::pathId(request, 2);
                   filter.year = json_io::pathId(request, 3);
                   json_io::send(response, 200, server.store().access([&filter](Connection& db) {
                       return banks::questions(db, filter);
                   }));
               });
}
