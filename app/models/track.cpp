/*
 * Defines the three tracks and finds one by name. Each is a function-local static, built on first
 * use and kept until the program ends, so references and the pointer from byName stay valid and
 * must not be deleted.
 */
#include "models/track.h"

// Members are initialised in the order the class declares them, so name and servicePrefix must
// stay declared ahead of the members built from them.
Track::Track(const char* trackName, Shape shape, const char* prefix, bool carriesBody,
             bool updatesOptions)
    : name(QString::fromLatin1(trackName)), questionsTable(name + QStringLiteral("_questions")),
      optionsTable(name + QStringLiteral("_options")),
      answersTable(name + QStringLiteral("_answers")),
      scoresTable(name + QStringLiteral("_scores")), questionShape(shape),
      servicePrefix(QString::fromLatin1(prefix)), failureCarriesBody(carriesBody),
      updatesStoredOptions(updatesOptions),
      answersReviewPrefix(name == QLatin1String("utme")
                              ? QStringLiteral("/api/answers/utme")
                              : servicePrefix + QStringLiteral("/answers")) {}

const Track& Track::utme() {
    static const Track track("utme", Shape::Objective, "/api/utme", false, false);
    return track;
}

const Track& Track::waec() {
    static const Track track("waec", Shape::Objective, "/api/waec", true, false);
    return track;
}

const Track& Track::putme() {
    static const Track track("putme", Shape::Grouped, "/api/putme", false, true);
    return track;
}

// The match is exact and case-sensitive: "UTME" gives nullptr, so callers must check the result.
const Track* Track::byName(const QString& name) {
    for (const Track* track : {&utme(), &waec(), &putme()}) {
        if (track->name == name)
            return track;
    }
    return nullptr;
}
