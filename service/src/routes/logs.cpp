// Error reports sent by the application: stored, and appended to logs.jsonl for tests.
#include "clock.h"
#include "http_error.h"
#include "json_io.h"
#include "json_lines.h"
#include "routes.h"
#include "server.h"
#include "store.h"
#include "throttle.h"

#include <array>
#include <memory>

namespace {
using json_io::Answer;

// One text field accepted in a report: `key` names it both in the request body and in the answer,
// `maxBytes` is the largest size still accepted. The order of the table below matters as well,
// because the handler binds the values by position to the columns of its INSERT.
struct ReportField {
    const char* key;
    std::size_t maxBytes;
};

// Roomy for a real report (a deep stack trace is a few KiB), small enough that the reports
// one account may send a minute stay a few MiB.
constexpr std::array<ReportField, 5> kReportFields = {{{"exception", 4 * 1024},
                                                       {"stack", 64 * 1024},
                                                       {"context", 16 * 1024},
                                                       {"device_os", 256},
                                                       {"device_details", 4 * 1024}}};
} // namespace

// The log file and the throttle are created once here and shared with the handler through copied
// pointers, so they outlive this function. The server is captured by reference and must outlive
// its routes.
void registerLogRoutes(Server& server) {
    auto logFile = std::make_shared<JsonLinesFile>(server.dataDir() / "logs.jsonl");
    // A client stuck in an error loop should not fill the disk.
    auto perUser = std::make_shared<Throttle>(120, std::chrono::minutes(1));
    server.post("/api/log", [&server, logFile, perUser](const httplib::Request& request,
                                                        httplib::Response& response) {
        const std::int64_t userId = server.requireUser(request).user.id;
        const auto body = json_io::readObject(request);
        std::array<std::optional<std::string>, kReportFields.size()> values;
        // Sizes are in bytes, not characters: a `device_os` of 256 bytes passes, one of 257 ends
        // the request with 422.
        for (std::size_t i = 0; i < kReportFields.size(); ++i) {
            const auto& [key, maxBytes] = kReportFields[i];
            values[i] = json_io::optionalString(body, key);
            if (values[i] && values[i]->size() > maxBytes)
                throw HttpError(422, std::string("Field '") + key + "' is too long");
        }
        // Counted after the field checks, so a report refused with 422 uses up none of the user's
        // allowance.
        if (!perUser->tryRecord(std::to_string(userId)))
            throw HttpError(429, "Too many error reports, try again later");

        // Taken once, so the row, the log line and the answer carry the same time.
        const std::string createdAt = utcTimestamp();
        const std::int64_t id = server.store().transaction([&](Connection& db) {
            auto insert = db.prepare(
                "INSERT INTO error_reports (user_id, exception, stack, context, device_os, "
                "device_details, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)");
            insert.bind(1, userId);
            // SQL parameters count from 1 and the user id holds the first, so field 0 goes to
            // parameter 2 and field 4 to 6, leaving 7 for the time.
            for (std::size_t i = 0; i < values.size(); ++i)
                insert.bind(static_cast<int>(i) + 2, values[i]);
            insert.bind(7, std::string_view(createdAt));
            insert.run();
            return db.lastInsertId();
        });

        Answer record;
        record["id"] = id;
        record["user_id"] = userId;
        for (std::size_t i = 0; i < kReportFields.size(); ++i)
            record[kReportFields[i].key] = values[i] ? Answer(*values[i]) : Answer(nullptr);
        record["created_at"] = createdAt;
        // Written after the transaction has returned, as the line needs the new row's id.
        logFile->append(record);
        json_io::send(response, 201, record);
    });
}
