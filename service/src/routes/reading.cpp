// Study notes per subject and chapter summaries of the prescribed novels. Public: the
// application asks without a token.
#include "forum.h"
#include "json_io.h"
#include "routes.h"
#include "server.h"
#include "store.h"

namespace {
using json_io::Answer;

// Reads four neighbouring columns starting at `first`, which lets one function serve both a plain
// query (0) and a join (6). The query must select id, name, created_at and updated_at in exactly
// this order. The times go out as stored, whereas `novelJson` passes its times through
// `forum::timeStamp`.
Answer subjectJson(const Statement& row, int first) {
    return Answer{{"id", row.integer(first)},
                  {"name", row.text(first + 1)},
                  {"created_at", row.text(first + 2)},
                  {"updated_at", row.text(first + 3)}};
}

// Works like `subjectJson` but spans six columns, from id to updated_at. The year is a text column
// and is sent as a string.
Answer novelJson(const Statement& row, int first) {
    return Answer{{"id", row.integer(first)},
                  {"name", row.text(first + 1)},
                  {"author", row.text(first + 2)},
                  {"year", row.text(first + 3)},
                  {"created_at", forum::timeStamp(row.text(first + 4))},
                  {"updated_at", forum::timeStamp(row.text(first + 5))}};
}

// Frame shared by the four list routes: `fill` runs inside the store access and appends its rows
// to `list`, which starts as an array so that a query without rows answers [] rather than null.
// The status is 200 in both cases.
template <class Fill> void sendList(Server& server, httplib::Response& response, Fill&& fill) {
    json_io::send(response, 200, server.store().access([&](Connection& db) {
        Answer list = Answer::array();
        fill(db, list);
        return list;
    }));
}
} // namespace

void registerReadingRoutes(Server& server) {
    server.get("/api/study-notes/subjects", [&server](const httplib::Request&,
                                                      httplib::Response& response) {
        sendList(server, response, [](Connection& db, Answer& list) {
            // Offers only subjects that have at least one note. The IN test yields each subject
            // once however many notes it has, where a plain join would repeat it per note.
            auto row = db.prepare("SELECT id, name, created_at, updated_at FROM subjects WHERE id "
                                  "IN (SELECT subject_id FROM study_notes) ORDER BY name");
            while (row.step())
                list.push_back(subjectJson(row, 0));
        });
    });
    server.get(R"(/api/study-notes/(\d+))", [&server](const httplib::Request& request,
                                                      httplib::Response& response) {
        const std::int64_t subject = json_io::pathId(request);
        sendList(server, response, [subject](Connection& db, Answer& list) {
            // Columns 0 to 5 belong to the note and 6 to 9 to its subject, so a column added to
            // the note part shifts the offset given to `subjectJson`. An unknown subject id simply
            // matches no rows and gives an empty list, not a 404. Notes come in id order, not by
            // chapter number.
            auto row = db.prepare(
                "SELECT n.id, n.chapter, n.topic, n.note, n.created_at, n.updated_at, s.id, "
                "s.name, s.created_at, s.updated_at FROM study_notes n JOIN subjects s ON s.id = "
                "n.subject_id WHERE n.subject_id = ? ORDER BY n.id");
            row.bind(1, subject);
            while (row.step())
                list.push_back(Answer{{"id", row.integer(0)},
                                      {"subject", subjectJson(row, 6)},
                                      {"chapter", row.integer(1)},
                                      {"topic", row.text(2)},
                                      {"note", row.text(3)},
                                      {"created_at", forum::timeStamp(row.text(4))},
                                      {"updated_at", forum::timeStamp(row.text(5))}});
        });
    });
    server.get("/api/literatures/literatures", [&server](const httplib::Request&,
                                                         httplib::Response& response) {
        sendList(server, response, [](Connection& db, Answer& list) {
            auto row = db.prepare("SELECT id, name, author, year, created_at, updated_at FROM "
                                  "literatures ORDER BY id");
            while (row.step())
                list.push_back(novelJson(row, 0));
        });
    });
    server.get(R"(/api/literatures/(\d+))", [&server](const httplib::Request& request,
                                                      httplib::Response& response) {
        const std::int64_t novel = json_io::pathId(request);
        sendList(server, response, [novel](Connection& db, Answer& list) {
            // Columns 0 to 4 belong to the summary and 5 to 10 to the novel, hence the offset 5
            // below. The novel is repeated in full in each entry. As with the notes, an id without
            // summaries gives an empty list.
            auto row = db.prepare(
                "SELECT s.id, s.chapter, s.summary, s.created_at, s.updated_at, l.id, l.name, "
                "l.author, l.year, l.created_at, l.updated_at FROM literature_summaries s JOIN "
                "literatures l ON l.id = s.literature_id WHERE s.literature_id = ? ORDER BY s.id");
            row.bind(1, novel);
            while (row.step())
                list.push_back(Answer{{"id", row.integer(0)},
                                      {"literature", novelJson(row, 5)},
                                      {"chapter", row.integer(1)},
                                      {"summary", row.text(2)},
                                      {"created_at", forum::timeStamp(row.text(3))},
                                      {"updated_at", forum::timeStamp(row.text(4))}});
        });
    });
}
