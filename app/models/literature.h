#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A prescribed novel; its id also picks its cover picture.
class Literature {
    Q_GADGET
    QML_VALUE_TYPE(literature)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString author READ author CONSTANT)
    Q_PROPERTY(QString year READ year CONSTANT)
    Q_PROPERTY(QString created_at READ createdAt CONSTANT)
    Q_PROPERTY(QString cover READ cover CONSTANT)

public:
    qint64 id() const { return m_id; }
    QString name() const { return m_name; }
    QString author() const { return m_author; }
    QString year() const { return m_year; }
    QString createdAt() const { return m_createdAt; }
    // The asset of the cover, relative to the module's assets folder.
    QString cover() const { return coverFor(m_id); }
    static QString coverFor(qint64 id);

    static Literature fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    bool operator==(const Literature& other) const = default;

private:
    qint64 m_id = 0;
    QString m_name;
    QString m_author;
    QString m_year;
    QString m_createdAt;
};

// One chapter's summary of a novel, in markdown with formulas.
class LiteratureSummary {
    Q_GADGET
    QML_VALUE_TYPE(literatureSummary)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(int chapter READ chapter CONSTANT)
    Q_PROPERTY(QString summary READ summary CONSTANT)
    Q_PROPERTY(QString created_at READ createdAt CONSTANT)

public:
    qint64 id() const { return m_id; }
    int chapter() const { return m_chapter; }
    QString summary() const { return m_summary; }
    QString createdAt() const { return m_createdAt; }

    // The novel it carries must be a valid Literature; it is not kept.
    static LiteratureSummary fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    static void sortByChapter(QList<LiteratureSummary>& summaries);

    bool operator==(const LiteratureSummary& other) const = default;

private:
    qint64 m_id = 0;
    int m_chapter = 0;
    QString m_summary;
    QString m_createdAt;
};
