#pragma once

#include "screens/list_model.h"

#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

// The chapters inside one card of the study notes (a subject's notes) or of the literature screen
// (a novel's summaries), asked for as soon as the card is built: served from the holder's cache
// once loaded, otherwise from the service. Nothing while they load or when there are none.
class ReadingChapters : public ListModel, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Source source READ source WRITE setSource NOTIFY changed)
    // The subject's (novel's) row in its holder's list.
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)

public:
    enum Source { StudyNotes, Summaries };
    Q_ENUM(Source)

    enum Role {
        HeadingRole = Qt::UserRole + 1, // "Chaper " and the chapter
        TopicRole,                      // the note's topic; empty for a summary
        MarkdownRole,
    };
    Q_ENUM(Role)

    explicit ReadingChapters(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;

    Source source() const { return m_source; }
    void setSource(Source source);
    qint64 groupId() const { return m_groupId; }
    void setGroupId(qint64 id);
    int row() const { return m_row; }
    void setRow(int row);
    bool loading() const { return m_loading; }

    void classBegin() override {}
    void componentComplete() override;
    QCoro::Task<> load();

signals:
    void changed();

private:
    struct Row {
        QString title;
        QString topic;
        QString markdown;
        bool operator==(const Row&) const = default;
    };

    Source m_source = StudyNotes;
    qint64 m_groupId = 0;
    int m_row = -1;
    bool m_loading = false;
    bool m_complete = false;
    QList<Row> m_rows;
};
