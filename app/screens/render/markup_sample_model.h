#pragma once

#include "models/question.h"
#include "screens/list_model.h"
#include "screens/render/markup_samples.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

// The samples as a list for QML, fetched when the object is created: the UTME banks of the
// formula and emphasis subjects (they hold every kind), questions in subject and then service
// order, picked by MarkupSamples::pick. Needs someone signed in.
class MarkupSampleModel : public ListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Status status READ status NOTIFY changed)
    // Why the samples could not be fetched, or which kinds no question shows.
    Q_PROPERTY(QString message READ message NOTIFY changed)

public:
    enum Status { Loading, Ready, Error };
    Q_ENUM(Status)

    enum Role {
        KindRole = Qt::UserRole + 1, // "formula", "underline", …
        HeadingRole,                 // the kind, the subject and year, the topic
        SubjectIdRole,
        TrackRole,
        ArticleRole,
        TextRole,
        TableRole,
        ImageRole,
        OptionsRole, // a few {label, text} maps: "A", "B", … and the option's text
    };
    Q_ENUM(Role)

    explicit MarkupSampleModel(QObject* parent = nullptr);

    Status status() const { return m_status; }
    QString message() const { return m_message; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_samples.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;

    // Fetches the banks again.
    Q_INVOKABLE void reload();
    QCoro::Task<> load();

signals:
    void changed();

private:
    struct Sample {
        MarkupSamples::Kind kind;
        Question question;
    };

    Status m_status = Loading;
    QString m_message;
    QList<Sample> m_samples;
};
