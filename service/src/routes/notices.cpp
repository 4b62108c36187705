// Service notices: published versions, the configuration map and information updates.
#include "json_io.h"
#include "routes.h"
#include "server.h"
#include "store.h"

#include <sstream>

namespace {
using json_io::Answer;

// Keeps NULL apart from an empty string: NULL is sent as JSON null, an empty text as "". It serves
// the nullable columns; those the schema declares NOT NULL are read with `text` directly.
Answer optionalText(const Statement& row, int column) {
    return row.isNull(column) ? Answer(nullptr) : Answer(row.text(column));
}

// The addressee rule the application applies: the whole text trimmed, then split at each
// comma; an identifier only matches when written exactly.
bool addressedTo(const std::string& userIds, std::int64_t userId) {
    // An empty or all-whitespace list names nobody in particular and so addresses everyone.
    const auto first = userIds.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return true;
    // A non-blank character was found above, so this search succeeds too and the length passed to
    // `substr` is at least 1.
    const auto last = userIds.find_last_not_of(" \t\r\n");
    std::istringstream pieces(userIds.substr(first, last - first + 1));
    // Only the ends of the whole text were trimmed, so spaces around inner commas count. " 12, 7 "
    // becomes "12, 7" and splits into "12" and " 7": user 12 matches, user 7 does not. Leading
    // zeros fail likewise, as `to_string` writes none.
    const std::string wanted = std::to_string(userId);
    for (std::string piece; std::getline(pieces, piece, ',');)
        if (piece == wanted)
            return true;
    // A list such as "," also ends here: it is not blank, yet none of its pieces is an id, so it
    // reaches nobody.
    return false;
}

// Must treat the same characters as blank as `addressedTo` does. If the two differed, a notice for
// everyone could go out looking like a personal one.
bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

void registerVersions(Server& server) {
    server.get(
        "/api/versions", [&server](const httplib::Request& request, httplib::Response& response) {
            server.requireUser(request);
            // The rows are turned into JSON inside the access, while the statement is alive; the
            // answer is sent after the access has ended. With no versions stored it is an empty
            // array.
            const Answer versions = server.store().access([](Connection& db) {
                Answer list = Answer::array();
                auto row = db.prepare(
                    "SELECT id, platform, version, url, path, query, count, created_at, updated_at "
                    "FROM versions ORDER BY id");
                while (row.step()) {
                    Answer entry;
                    entry["id"] = row.integer(0);
                    entry["platform"] = optionalText(row, 1);
                    entry["version"] = optionalText(row, 2);
                    entry["url"] = optionalText(row, 3);
                    entry["path"] = optionalText(row, 4);
                    entry["query"] = row.text(5);
                    entry["count"] = row.isNull(6) ? Answer(nullptr) : Answer(row.integer(6));
                    entry["created_at"] = row.text(7);
                    entry["updated_at"] = row.text(8);
                    list.push_back(std::move(entry));
                }
                return list;
            });
            json_io::send(response, 200, versions);
        });
}

void registerConfig(Server& server) {
    server.get("/api/configs", [&server](const httplib::Request& request,
                                         httplib::Response& response) {
        server.requireUser(request);
        // An empty optional carries "no row" out of the access, so the choice between 404 and 200
        // is made outside it.
        const auto config = server.store().access([](Connection& db) -> std::optional<Answer> {
            // The highest id wins: publishing a configuration means inserting a row, and earlier
            // rows stay in the table without being served.
            auto row = db.prepare(
                "SELECT id, config, created_at, updated_at FROM configs ORDER BY id DESC LIMIT 1");
            if (!row.step())
                return std::nullopt;
            // `config` travels as JSON object text, as the application's record expects.
            return Answer{{"id", row.integer(0)},
                          {"config", row.text(1)},
                          {"created_at", row.text(2)},
                          {"updated_at", row.text(3)}};
        });
        if (!config)
            json_io::sendMessage(response, 404, "No configuration published");
        else
            json_io::send(response, 200, *config);
    });
}

void registerInfos(Server& server) {
    server.get(
        "/api/infos", [&server](const httplib::Request& request, httplib::Response& response) {
            const std::int64_t userId = server.requireUser(request).user.id;
            const Answer infos = server.store().access([userId](Connection& db) {
                Answer list = Answer::array();
                // Newest first; the id decides between notices with the same `created_at`, which
                // keeps the order stable between calls.
                auto row = db.prepare(
                    "SELECT id, title, content, route, host, path, query, user_ids, display, type, "
                    "created_at, updated_at FROM infos ORDER BY created_at DESC, id DESC");
                while (row.step()) {
                    const std::string userIds = row.text(7);
                    // Notices for other people are not sent at all, and a notice for this user
                    // names only this user, so nobody learns who else was addressed.
                    if (!addressedTo(userIds, userId))
                        continue;
                    Answer entry;
                    entry["id"] = row.integer(0);
                    entry["title"] = row.text(1);
                    entry["content"] = row.text(2);
                    entry["route"] = row.text(3);
                    entry["host"] = row.text(4);
                    entry["path"] = optionalText(row, 5);
                    entry["query"] = row.text(6);
                    // For user 7, a stored "12,7" is sent as "7" and a blank list as "", so the
                    // application's own addressee check still accepts the notice.
                    entry["user_ids"] = isBlank(userIds) ? std::string() : std::to_string(userId);
                    // The flag only travels along: a notice stored with 0 is still sent, with
                    // `display` false.
                    entry["display"] = row.integer(8) != 0;
                    entry["type"] = row.integer(9);
                    entry["created_at"] = row.text(10);
                    entry["updated_at"] = row.text(11);
                    list.push_back(std::move(entry));
                }
                return list;
            });
            json_io::send(response, 200, infos);
        });
}
} // namespace

void registerNoticeRoutes(Server& server) {
    registerVersions(server);
    registerConfig(server);
    registerInfos(server);
}
