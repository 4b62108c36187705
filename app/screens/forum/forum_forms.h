#pragma once

#include "models/article.h"
#include "models/comment.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

// What the post and comment forms share: field errors (an edited field loses its error at once),
// the picked picture with its preview, and the submitting flag with the button's label. A form
// whose sending failed stays open with everything typed and says why.
class ForumForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of PostForm and CommentForm")
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY changed)
    Q_PROPERTY(QUrl preview READ preview NOTIFY changed)

public:
    bool editing() const { return m_editing; }
    virtual QString heading() const = 0;
    virtual QString buttonText() const = 0;
    bool submitting() const { return m_submitting; }
    QVariantMap errors() const { return m_errors; }
    QUrl preview() const;

    Q_INVOKABLE virtual void setValue(const QString& field, const QString& text) = 0;
    Q_INVOKABLE virtual QString value(const QString& field) const = 0;
    Q_INVOKABLE void pickPicture();
    Q_INVOKABLE void submit();
    QCoro::Task<> pickPictureTask();
    QCoro::Task<> submitTask();

    // Why a picked file cannot be sent, or an empty text.
    static QString pictureProblem(const QString& path);
    // A failure's text for the student: the service's own message when it gave one.
    static QString failureText(const QString& failure);

signals:
    void changed();

protected:
    explicit ForumForm(QObject* parent) : QObject(parent) {}

    virtual QString pickedFile() const = 0;
    virtual void setPickedFile(const QString& path) = 0;
    virtual int pictureMaxHeight() const = 0;
    virtual QVariantMap check() const = 0;
    // Sends the form; true when the service stored it.
    virtual QCoro::Task<bool> send(QPointer<ForumForm> self) = 0;
    // The picture of the entry being edited, fetched once and made the picked file.
    QCoro::Task<> takeOverPicture(QString track, QString image);
    void clearError(const QString& field);

    bool m_editing = false;
    bool m_submitting = false;
    QVariantMap m_errors;
};

// The post form: "New Post" or "Edit Post" for the post handed over by the route.
class PostForm : public ForumForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Article article READ article WRITE setArticle NOTIFY changed)

public:
    explicit PostForm(QObject* parent = nullptr) : ForumForm(parent) {}

    Article article() const { return m_article; }
    void setArticle(const Article& article);

    QString heading() const override;
    QString buttonText() const override;
    void setValue(const QString& field, const QString& text) override;
    QString value(const QString& field) const override;

protected:
    QString pickedFile() const override { return m_article.pickedFile(); }
    void setPickedFile(const QString& path) override;
    int pictureMaxHeight() const override { return 0; }
    QVariantMap check() const override;
    QCoro::Task<bool> send(QPointer<ForumForm> self) override;

private:
    Article m_article;
};

// The comment form: "New Comment" or "Edit Comment"; a comment with a picture needs no text.
class CommentForm : public ForumForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Comment comment READ comment WRITE setComment NOTIFY changed)

public:
    explicit CommentForm(QObject* parent = nullptr) : ForumForm(parent) {}

    Comment comment() const { return m_comment; }
    void setComment(const Comment& comment);

    QString heading() const override;
    QString buttonText() const override;
    void setValue(const QString& field, const QString& text) override;
    QString value(const QString& field) const override;

protected:
    QString pickedFile() const override { return m_comment.pickedFile(); }
    void setPickedFile(const QString& path) override;
    int pictureMaxHeight() const override { return 1080; }
    QVariantMap check() const override;
    QCoro::Task<bool> send(QPointer<ForumForm> self) override;

private:
    Comment m_comment;
};
