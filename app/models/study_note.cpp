/*
 * Reads a study note from the service's JSON, writes it back, and orders a list of notes by
 * chapter. A note is built in a local variable and returned at the end, so a field that throws
 * leaves no half-read note behind.
 */
#include "models/study_note.h"

#include "helpers/json/service_json.h"

#include <algorithm>

namespace {
constexpr const char* kRecord = "StudyNote";
}

StudyNote StudyNote::fromJson(const QJsonObject& json) {
    StudyNote note;
    note.m_id = ServiceJson::optionalInteger(json, QStringLiteral("id"), kRecord).value_or(0);
    // A missing or null subject leaves the default Subject (id 0, empty name); a value of another
    // kind, such as a string or a list, throws.
    const QJsonValue subject = json.value(QStringLiteral("subject"));
    if (subject.isObject())
        note.m_subject = Subject::fromJson(subject.toObject());
    else if (!subject.isUndefined() && !subject.isNull())
        throw DecodeError("StudyNote: subject is not a record");
    note.m_chapter =
        int(ServiceJson::optionalInteger(json, QStringLiteral("chapter"), kRecord).value_or(0));
    note.m_topic = ServiceJson::textOrEmpty(json, QStringLiteral("topic"), kRecord);
    note.m_note = ServiceJson::textOrEmpty(json, QStringLiteral("note"), kRecord);
    note.m_createdAt = ServiceJson::requiredTimeStamp(json, QStringLiteral("created_at"), kRecord);
    // Called for its check alone: the result is dropped, so toJson has no updated_at to write.
    ServiceJson::requiredTimeStamp(json, QStringLiteral("updated_at"), kRecord);
    return note;
}

QJsonObject StudyNote::toJson() const {
    return {{QStringLiteral("id"), m_id},           {QStringLiteral("subject"), m_subject.toJson()},
            {QStringLiteral("chapter"), m_chapter}, {QStringLiteral("topic"), m_topic},
            {QStringLiteral("note"), m_note},       {QStringLiteral("created_at"), m_createdAt}};
}

void StudyNote::sortByChapter(QList<StudyNote>& notes) {
    // The sort must be stable: for chapters 3, 1, 3 the two notes of chapter 3 follow the 1 in the
    // order they came, which std::sort would not promise.
    std::stable_sort(notes.begin(), notes.end(), [](const StudyNote& a, const StudyNote& b) {
        return a.chapter() < b.chapter();
    });
}
