#pragma once

#include "json_io.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Connection;

// Reading the question banks: subjects, questions with their options, institutions and
// faculties, shaped as the application's records expect them. The three tracks share one
// questions table told apart by `track`.
namespace banks {

enum class Track { Utme, Waec, Putme };

const char* trackName(Track track);

// Which questions one request asks for. Every set is of one track and one kind (objective
// or theory); the other fields narrow it when given.
struct QuestionFilter {
    explicit QuestionFilter(Track ofTrack, bool theoryQuestions = false)
        : track(ofTrack), theory(theoryQuestions) {}

    Track track;
    bool theory;
    std::optional<std::int64_t> subjectId;
    std::optional<std::int64_t> year;
    std::optional<std::int64_t> facultyGroupId;
    std::optional<std::int64_t> questionId;
};

// Every subject: id, name and time stamps.
json_io::Answer allSubjects(Connection& db);
// The subjects that have questions in the track (of the faculty group, when given), each with
// the years of those questions, newest first.
json_io::Answer subjectsWithYears(Connection& db, Track track,
                                  std::optional<std::int64_t> facultyGroupId = std::nullopt);
// The questions of the filter in id order, each with its subject and its options.
json_io::Answer questions(Connection& db, const QuestionFilter& filter);
json_io::Answer institutions(Connection& db);
json_io::Answer faculties(Connection& db, std::int64_t institutionId);

// The application reads question texts as UTF-8 bytes carried one character per byte: each
// byte of `utf8` becomes the character with that code. ASCII text is unchanged.
std::string bytesAsCharacters(std::string_view utf8);

} // namespace banks
