/*
 * Assembles an https address from host, path and query map, with parameters in the map's sorted
 * key order.
 */
#include "helpers/text/https_link.h"

#include <QStringList>

QUrl httpsLink(const QString& host, const QString& path, const QVariantMap& query) {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setAuthority(host);
    // After a host, a path must begin with a slash: "files/a" becomes "/files/a", while an empty
    // path stays empty.
    url.setPath(path.isEmpty() || path.startsWith(QLatin1Char('/')) ? path
                                                                    : QLatin1Char('/') + path);
    // Encoded here, so an '&' or '=' inside a value stays inside it.
    QStringList items;
    for (auto it = query.cbegin(); it != query.cend(); ++it)
        items << QString::fromLatin1(QUrl::toPercentEncoding(it.key()) + '=' +
                                     QUrl::toPercentEncoding(it.value().toString()));
    if (!items.isEmpty())
        url.setQuery(items.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}
