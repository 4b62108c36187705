/*
 * Reads a dashboard notice and works out how it appears and where a tap leads. Reading keeps the
 * raw texts; viewFor, link and routePath interpret them on each call, so a change of the signed-in
 * user needs no new read. A malformed query costs only the query, while a missing date-time fails
 * the whole notice.
 */
#include "models/info_update.h"

#include "helpers/json/service_json.h"
#include "helpers/text/https_link.h"
#include "helpers/utils_helper.h"

#include <QJsonValue>

namespace {

constexpr const char* kRecord = "InfoUpdate";

} // namespace

InfoUpdate InfoUpdate::fromJson(const QJsonObject& json) {
    using namespace ServiceJson;
    InfoUpdate info;
    info.m_id = optionalInteger(json, QStringLiteral("id"), kRecord);
    info.m_title = optionalText(json, QStringLiteral("title"), kRecord);
    info.m_content = optionalText(json, QStringLiteral("content"), kRecord);
    info.m_route = optionalText(json, QStringLiteral("route"), kRecord);
    info.m_host = optionalText(json, QStringLiteral("host"), kRecord);
    info.m_path = optionalText(json, QStringLiteral("path"), kRecord);
    info.m_query = optionalText(json, QStringLiteral("query"), kRecord);
    info.m_userIds = optionalText(json, QStringLiteral("user_ids"), kRecord);
    // As for options, 1 and 0 mean true and false; anything else hides the notice.
    const QJsonValue display = json.value(QStringLiteral("display"));
    // A number counts only when it is exactly 1, so 2 hides the notice; the text "true" and a
    // missing key hide it too, since toBool falls back to false.
    info.m_display = display.isDouble() ? display.toDouble() == 1 : display.toBool(false);
    info.m_type = optionalInteger(json, QStringLiteral("type"), kRecord).value_or(0);
    info.m_createdAt = requiredText(json, QStringLiteral("created_at"), kRecord);
    info.m_updatedAt = requiredText(json, QStringLiteral("updated_at"), kRecord);
    return info;
}

NoticeView InfoUpdate::viewFor(const std::optional<User>& signedIn) const {
    using Visibility = NoticeView::Visibility;
    if (!m_display)
        return {Visibility::Hidden, {}};
    // A notice without a user list is for everybody, so this comes before the sign-in check and
    // the title gets no greeting.
    if (m_userIds.isEmpty())
        return {Visibility::Shown, m_title};
    if (!signedIn)
        return {Visibility::Hidden, {}};
    // Spaces around an id are kept, so " 9" matches nobody.
    const QStringList addressed = m_userIds.trimmed().split(QLatin1Char(','));
    // Ids are compared as whole texts: in "4,12" user 12 is listed and user 2 is not. An account
    // without an id gives an empty text, which has to be refused separately because a list such as
    // "4,,12" contains an empty entry.
    const QString id = signedIn->id() ? QString::number(*signedIn->id()) : QString();
    if (id.isEmpty() || !addressed.contains(id))
        return {Visibility::Invisible, {}};
    return {Visibility::Shown, QStringLiteral("Hey ") + UtilsHelper::firstName(signedIn->name()) +
                                   QStringLiteral(", ") + m_title};
}

QUrl InfoUpdate::link() const {
    if (m_host.isEmpty())
        return {};
    // Declared outside the try block so that it is still there, and empty, when the query cannot
    // be read.
    QVariantMap query;
    try {
        query = ServiceJson::objectMap(QJsonValue(m_query), kRecord);
    } catch (const DecodeError&) {
        // A query that is not JSON object text is dropped; the page itself still opens.
    }
    return httpsLink(m_host, m_path, query);
}

QString InfoUpdate::routePath() const {
    return m_route.isEmpty() ? QString() : QLatin1Char('/') + m_route;
}
