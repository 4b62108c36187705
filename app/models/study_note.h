#pragma once

#include "models/subject.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One chapter of a subject's study notes: key points in markdown with formulas.
class StudyNote {
    Q_GADGET
    QML_VALUE_TYPE(studyNote)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(Subject subject READ subject CONSTANT)
    Q_PROPERTY(int chapter READ chapter CONSTANT)
    Q_PROPERTY(QString topic READ topic CONSTANT)
    Q_PROPERTY(QString note READ note CONSTANT)
    Q_PROPERTY(QString created_at READ createdAt CONSTANT)

public:
    qint64 id() const { return m_id; }
    Subject subject() const { return m_subject; }
    int chapter() const { return m_chapter; }
    QString topic() const { return m_topic; }
    QString note() const { return m_note; }
    QString createdAt() const { return m_createdAt; }

    // Both time stamps must be there and parse; DecodeError otherwise.
    static StudyNote fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    // Ascending chapter; notes of the same chapter keep the service's order.
    static void sortByChapter(QList<StudyNote>& notes);

    bool operator==(const StudyNote& other) const = default;

private:
    qint64 m_id = 0;
    Subject m_subject;
    int m_chapter = 0;
    QString m_topic;
    QString m_note;
    QString m_createdAt;
};
