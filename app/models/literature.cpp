/*
 * Reads novels and their chapter summaries from the service's JSON and writes them in a shorter
 * form. Some values are checked and then dropped: updated_at in both records, and the novel inside
 * a summary. The written forms leave these out, so they are not input for fromJson.
 */
#include "models/literature.h"

#include "helpers/json/service_json.h"

#include <QHash>
#include <algorithm>

namespace {
constexpr const char* kNovel = "Literature";
constexpr const char* kSummary = "LiteratureSummary";
} // namespace

QString Literature::coverFor(qint64 id) {
    // Built on the first call and then shared. An id outside the table, including the 0 of a novel
    // that came without one, gets the logo instead of a cover.
    static const QHash<qint64, QString> covers = {
        {1, QStringLiteral("images/life_changer.svg")},
        {2, QStringLiteral("images/independence.svg")},
        {3, QStringLiteral("images/sweet_sixteen.svg")},
        {4, QStringLiteral("images/forcados.svg")},
        {5, QStringLiteral("images/potter_wheel.svg")},
    };
    return covers.value(id, QStringLiteral("logo_green.svg"));
}

Literature Literature::fromJson(const QJsonObject& json) {
    Literature novel;
    novel.m_id = ServiceJson::optionalInteger(json, QStringLiteral("id"), kNovel).value_or(0);
    novel.m_name = ServiceJson::textOrEmpty(json, QStringLiteral("name"), kNovel);
    novel.m_author = ServiceJson::textOrEmpty(json, QStringLiteral("author"), kNovel);
    // Some answers give the year as a number.
    const QJsonValue year = json.value(QStringLiteral("year"));
    // The number 2016 becomes "2016". A number with a fraction, such as 2016.5, is no integer, so
    // toInteger gives 0 and the year reads "0".
    novel.m_year = year.isDouble() ? QString::number(year.toInteger())
                                   : ServiceJson::textOrEmpty(json, QStringLiteral("year"), kNovel);
    novel.m_createdAt = ServiceJson::requiredTimeStamp(json, QStringLiteral("created_at"), kNovel);
    // Called only for its check: the result is not kept, but a record without a proper updated_at
    // is refused.
    ServiceJson::requiredTimeStamp(json, QStringLiteral("updated_at"), kNovel);
    return novel;
}

QJsonObject Literature::toJson() const {
    return {{QStringLiteral("id"), m_id},
            {QStringLiteral("name"), m_name},
            {QStringLiteral("author"), m_author},
            {QStringLiteral("year"), m_year},
            {QStringLiteral("created_at"), m_createdAt}};
}

LiteratureSummary LiteratureSummary::fromJson(const QJsonObject& json) {
    LiteratureSummary summary;
    summary.m_id = ServiceJson::optionalInteger(json, QStringLiteral("id"), kSummary).value_or(0);
    // A summary without a chapter number gets 0 and so sorts before chapter 1.
    summary.m_chapter =
        int(ServiceJson::optionalInteger(json, QStringLiteral("chapter"), kSummary).value_or(0));
    summary.m_summary = ServiceJson::textOrEmpty(json, QStringLiteral("summary"), kSummary);
    summary.m_createdAt =
        ServiceJson::requiredTimeStamp(json, QStringLiteral("created_at"), kSummary);
    ServiceJson::requiredTimeStamp(json, QStringLiteral("updated_at"), kSummary);
    const QJsonValue novel = json.value(QStringLiteral("literature"));
    if (!novel.isObject())
        throw DecodeError("LiteratureSummary: literature is missing or not a record");
    // Decoded only so that a bad novel throws and fails the summary with it; the result is thrown
    // away. The check above is needed first, because toObject would turn a missing value into an
    // empty object.
    Literature::fromJson(novel.toObject());
    return summary;
}

QJsonObject LiteratureSummary::toJson() const {
    return {{QStringLiteral("id"), m_id},
            {QStringLiteral("chapter"), m_chapter},
            {QStringLiteral("summary"), m_summary},
            {QStringLiteral("created_at"), m_createdAt}};
}

// Sorts the caller's list in place. Summaries with the same chapter number keep the order they
// came in, which a plain sort would not promise.
void LiteratureSummary::sortByChapter(QList<LiteratureSummary>& summaries) {
    std::stable_sort(summaries.begin(), summaries.end(),
                     [](const LiteratureSummary& a, const LiteratureSummary& b) {
                         return a.chapter() < b.chapter();
                     });
}
