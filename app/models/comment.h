#pragma once

#include "models/user.h"

#include <QJsonObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// A comment under a post. Its author may be gone (a deleted account); `pickedFile` as for posts.
class Comment {
    Q_GADGET
    QML_VALUE_TYPE(comment)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(qint64 articleId READ articleId CONSTANT)
    Q_PROPERTY(bool hasAuthor READ hasAuthor CONSTANT)
    Q_PROPERTY(qint64 authorId READ authorId CONSTANT)
    Q_PROPERTY(QString authorName READ authorName CONSTANT)
    Q_PROPERTY(QString content READ content CONSTANT)
    Q_PROPERTY(QString image READ image CONSTANT)
    Q_PROPERTY(QString pickedFile READ pickedFile CONSTANT)
    Q_PROPERTY(QString created_at READ createdAt CONSTANT)
    Q_PROPERTY(QString updated_at READ updatedAt CONSTANT)

public:
    qint64 id() const { return m_id; }
    qint64 articleId() const { return m_articleId; }
    bool hasAuthor() const { return m_user.has_value(); }
    qint64 authorId() const { return m_user ? m_user->id().value_or(0) : 0; }
    // "Deleted" for a comment whose author is gone.
    QString authorName() const { return m_user ? m_user->name() : QStringLiteral("Deleted"); }
    QString content() const { return m_content; }
    QString image() const { return m_image; }
    QString pickedFile() const { return m_pickedFile; }
    QString createdAt() const { return m_createdAt; }
    QString updatedAt() const { return m_updatedAt; }

    void setId(qint64 id) { m_id = id; }
    void setArticleId(qint64 id) { m_articleId = id; }
    void setContent(const QString& content) { m_content = content; }
    void setPickedFile(const QString& path) { m_pickedFile = path; }

    // Both time stamps must be there; DecodeError otherwise.
    static Comment fromJson(const QJsonObject& json);
    // Written form: id, article_id, content, image, created_at, updated_at.
    QJsonObject toJson() const;

    bool operator==(const Comment& other) const = default;

private:
    qint64 m_id = 0;
    qint64 m_articleId = 0;
    std::optional<User> m_user;
    QString m_content;
    QString m_image;
    QString m_pickedFile;
    QString m_createdAt;
    QString m_updatedAt;
};
