#pragma once

#include <QJSEngine>
#include <QObject>
#include <QQmlEngine>
#include <QUrl>
#include <QUrlQuery>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

// Addresses the application opens in the browser: the site's pages, the support chat, download
// and notice pages. Opening goes through the link-opening plug-in.
class Links : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString siteName READ siteName CONSTANT)
    Q_PROPERTY(int year READ year CONSTANT)

public:
    explicit Links(QObject* parent) : QObject(parent) {}
    static Links* create(QQmlEngine*, QJSEngine*);

    // The site is a build setting, STUDYQUILL_SITE_URL in the environment overrides it.
    static QUrl siteUrl();
    static QString siteName();
    // The current year in UTC, for the copyright line.
    static int year();
    Q_INVOKABLE static QUrl site(const QString& path);
    // A WhatsApp chat with the support number; the message travels as the `text` parameter.
    Q_INVOKABLE static QUrl supportChat(const QString& message);

    // Opens `url` in the browser; a link that cannot be opened is reported as `failure`, shown in
    // the error notice, and answers false.
    static QCoro::Task<bool> launch(QUrl url,
                                    QString failure = QStringLiteral("Could not launch url"));
    Q_INVOKABLE static void open(const QUrl& url);
    // As open(), the failure naming the address: "Could not launch " and the URL.
    Q_INVOKABLE static void openNamingAddress(const QUrl& url);
};
