#pragma once

#include "banks.h"
#include "json_io.h"
#include "users.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

class Connection;

// Submitted sessions: the service scores a session's answers from its own bank, one score per
// subject, and keeps the answers so that a session can be reviewed on another device.
namespace answers {

// The most answers one submission may carry (a computer-based test has 180).
constexpr std::size_t kMaxAnswers = 1000;

// Checks every answer of `body` (a JSON array) against the track's bank, stores the answers
// and one score per subject (in the order the subjects first appear) under a new score id,
// and answers the stored scores. Throws HttpError 422 for an answer that does not fit the bank;
// the caller runs it in one transaction so that a refused submission stores nothing.
json_io::Answer submit(Connection& db, banks::Track track, const UserRecord& user,
                       const nlohmann::json& body);

// The caller's answers of one subject of one session, in the order they were submitted, each
// with its subject, its question (with the question's options) and the chosen option (null
// when unanswered). Another user's session reads as empty.
json_io::Answer forReview(Connection& db, banks::Track track, std::int64_t userId,
                          const std::string& scoreId, std::int64_t subjectId);

} // namespace answers
