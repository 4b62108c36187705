#pragma once

#include "models/user.h"

#include <QJsonObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// A forum post. `pickedFile` is a picture chosen on the form (a local path), sent with the next
// insert or update; it never comes from the service.
class Article {
    Q_GADGET
    QML_VALUE_TYPE(article)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(User user READ user CONSTANT)
    Q_PROPERTY(qint64 authorId READ authorId CONSTANT)
    Q_PROPERTY(QString authorName READ authorName CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString content READ content CONSTANT)
    Q_PROPERTY(QString image READ image CONSTANT)
    Q_PROPERTY(QString pickedFile READ pickedFile CONSTANT)
    Q_PROPERTY(QString created_at READ createdAt CONSTANT)
    Q_PROPERTY(QString updated_at READ updatedAt CONSTANT)

public:
    qint64 id() const { return m_id; }
    User user() const { return m_user.value_or(User()); }
    bool hasAuthor() const { return m_user.has_value(); }
    // 0 when the post has no author.
    qint64 authorId() const { return m_user ? m_user->id().value_or(0) : 0; }
    QString authorName() const { return m_user ? m_user->name() : QString(); }
    QString title() const { return m_title; }
    QString content() const { return m_content; }
    QString image() const { return m_image; }
    QString pickedFile() const { return m_pickedFile; }
    QString createdAt() const { return m_createdAt; }
    QString updatedAt() const { return m_updatedAt; }

    void setId(qint64 id) { m_id = id; }
    void setTitle(const QString& title) { m_title = title; }
    void setContent(const QString& content) { m_content = content; }
    void setPickedFile(const QString& path) { m_pickedFile = path; }

    // The author and both time stamps must be there; DecodeError otherwise.
    static Article fromJson(const QJsonObject& json);
    // The body of a delete: id, content, title, image and the formatted time stamps.
    QJsonObject toJson() const;

    bool operator==(const Article& other) const = default;

private:
    qint64 m_id = 0;
    std::optional<User> m_user;
    QString m_content;
    QString m_title;
    QString m_image;
    QString m_pickedFile;
    QString m_createdAt;
    QString m_updatedAt;
};
