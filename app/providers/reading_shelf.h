#pragma once

#include "helpers/logging.h"
#include "services/network/connection_helper.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <qcoro/qcorotask.h>

// A reading catalogue (the subjects that have notes, the novels) and its chapters, shared by the
// reading holders. Chapters are cached per id once the service gave a non-empty list. `loaded` and
// `offline` are never cleared, so what was loaded earlier in the run shows again without a
// connection. The shelf lives inside its holder: after a suspension it is touched only while the
// holder still exists.
template <class Item, class Chapter> class ReadingShelf {
public:
    using ItemFetch = std::function<QCoro::Task<QList<Item>>()>;
    using ChapterFetch = std::function<QCoro::Task<QList<Chapter>>(qint64)>;

    // The log names are those of the holder's two operations.
    ReadingShelf(QObject* owner, QString loadName, QString chaptersName)
        : m_owner(owner), m_loadName(std::move(loadName)), m_chaptersName(std::move(chaptersName)) {
    }

    // True when the catalogue or the offline flag changed and the holder is still there.
    QCoro::Task<bool> load(ItemFetch fetch) {
        const QPointer<QObject> owner = m_owner;
        const QString failureName = m_loadName;
        try {
            const bool online = co_await ConnectionHelper::hasConnection();
            if (!owner)
                co_return false;
            if (!online) {
                offline = true;
                co_return true;
            }
            QList<Item> fetched = co_await fetch();
            if (!owner)
                co_return false;
            items = std::move(fetched);
            loaded = true;
            co_return true;
        } catch (const std::exception& error) {
            Log::debug(QString::fromUtf8(error.what()), failureName);
            co_return false;
        }
    }

    // The cached chapters, else the service's in chapter order; empty on failure.
    QCoro::Task<QList<Chapter>> chapters(qint64 id, ChapterFetch fetch) {
        const QPointer<QObject> owner = m_owner;
        const QString failureName = m_chaptersName;
        const QString key = QString::number(id);
        if (const auto cached = m_chapters.constFind(key);
            cached != m_chapters.cend() && !cached->isEmpty())
            co_return *cached;
        try {
            QList<Chapter> fetched = co_await fetch(id);
            Chapter::sortByChapter(fetched);
            if (owner && !fetched.isEmpty())
                m_chapters.insert(key, fetched);
            co_return fetched;
        } catch (const std::exception& error) {
            Log::debug(QString::fromUtf8(error.what()), failureName);
            co_return {};
        }
    }

    QList<Item> items;
    bool loaded = false;
    bool offline = false;

private:
    QPointer<QObject> m_owner;
    QString m_loadName;
    QString m_chaptersName;
    QHash<QString, QList<Chapter>> m_chapters; // keyed by the id as a decimal string
};
