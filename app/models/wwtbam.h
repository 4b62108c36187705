#pragma once

#include "models/user.h"

#include <QJsonObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One entry of a challenge ranking or of last month's winners, as the service sends it; the
// same for UTME and WAEC. `updated_at` is read and not kept.
class WWTBAM {
    Q_GADGET
    QML_VALUE_TYPE(wwtbam)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString username READ username CONSTANT)
    Q_PROPERTY(int points READ pointsOrZero CONSTANT)

public:
    // An entry without a user (or with one of the wrong shape) keeps an empty user, so one
    // broken entry does not cost the whole list. Throws DecodeError when `id` or `points` is
    // not a number.
    static WWTBAM fromJson(const QJsonObject& json);

    std::optional<qint64> id() const { return m_id; }
    const User& user() const { return m_user; }
    std::optional<qint64> points() const { return m_points; }
    QString createdAt() const { return m_createdAt; }

    QString name() const { return m_user.name(); }
    QString username() const { return m_user.username(); }
    int pointsOrZero() const { return int(m_points.value_or(0)); }

    bool operator==(const WWTBAM& other) const = default;

private:
    std::optional<qint64> m_id;
    User m_user;
    std::optional<qint64> m_points;
    QString m_createdAt;
};
