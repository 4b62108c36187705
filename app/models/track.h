#pragma once

#include <QString>

// The three exam tracks share their question-bank code; a Track holds what differs between
// them. Only the three instances below exist, so code may keep references to them.
class Track {
public:
    // How a question row of a table is shaped beyond the common columns.
    enum class Shape {
        Objective, // the common columns
        Theory,    // plus answer and answer_image (WAEC theory questions)
        Grouped,   // plus faculty_group_id and institution_id (post-UTME)
    };

    static const Track& utme();
    static const Track& waec();
    static const Track& putme();
    // The track of "utme", "waec" or "putme"; nullptr for anything else.
    static const Track* byName(const QString& name);

    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;

    QString name;           // "utme"
    QString questionsTable; // "utme_questions"
    QString optionsTable;   // "utme_options"
    QString answersTable;   // "utme_answers"
    QString scoresTable;    // "utme_scores"
    Shape questionShape = Shape::Objective;
    QString servicePrefix; // "/api/utme"; the picture paths are QuestionImageCache::trackPath
    // Failure messages of the bank fetches name the table ("Failed to load utme_question");
    // those of WAEC append the service's answer.
    bool failureCarriesBody = false;
    // Post-UTME options come back again with reviews and are refreshed; downloaded banks of
    // the other tracks keep the rows they have.
    bool updatesStoredOptions = false;
    // Where a stored session's answers of one subject are read back ("/api/answers/utme"; the
    // other tracks put the track first: "/api/waec/answers").
    QString answersReviewPrefix;

private:
    Track(const char* trackName, Shape shape, const char* prefix, bool carriesBody,
          bool updatesOptions);
};
