#pragma once

#include "models/user.h"

#include <QJsonObject>
#include <QUrl>
#include <optional>

// How one notice shows for the person at the screen.
struct NoticeView {
    enum class Visibility {
        Hidden,    // no entry at all
        Invisible, // an empty entry that takes no room (addressed to other users)
        Shown,
    };
    Visibility visibility = Visibility::Hidden;
    QString heading;
};

// One notice as a dashboard lists it. `shown` false: an entry that takes no room (addressed to
// other users).
struct Notice {
    bool shown = false;
    QString heading;
    QString content;
    bool warning = false;
    QUrl link;
    QString route;
    bool operator==(const Notice&) const = default;
};

// A notice the service posts to the dashboards, optionally only for listed users.
class InfoUpdate {
public:
    // Missing `host`, `query`, `user_ids` and `route` read as empty; throws DecodeError without
    // the date-times.
    static InfoUpdate fromJson(const QJsonObject& json);

    QString title() const { return m_title; }
    QString content() const { return m_content; }
    // Type 0 is a warning (red); any other type good news (green).
    bool isWarning() const { return m_type == 0; }
    bool display() const { return m_display; }
    QString userIds() const { return m_userIds; }

    // Shown only when `display` is true. Addressed notices (user_ids not empty) are hidden while
    // nobody is signed in, invisible for users not listed, and greet a listed user by first name.
    NoticeView viewFor(const std::optional<User>& signedIn) const;
    // Tapping: an external page when `host` is set (else an empty URL) ...
    QUrl link() const;
    // ... otherwise this route ("/" + route), or empty.
    QString routePath() const;

private:
    std::optional<qint64> m_id;
    QString m_title;
    QString m_content;
    QString m_route;
    QString m_host;
    QString m_path;
    QString m_query;
    QString m_userIds;
    bool m_display = false;
    qint64 m_type = 0;
    QString m_createdAt;
    QString m_updatedAt;
};
