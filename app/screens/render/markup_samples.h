#pragma once

#include "models/question.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>
#include <utility>

// Real questions of the service's banks, one for each kind of question-text markup, for the
// page that shows them as a student sees them.
namespace MarkupSamples {

enum class Kind { Formula, Underline, Italic, Table, Picture, Passage };

// A passage counts as long from this many characters.
constexpr qsizetype kLongPassage = 300;

// What the renderer makes of a question's passage, text, table and picture: a typeset formula
// line, an underlined or an italic span, a table with cells, a picture name it would fetch, a
// long passage. In the order of Kind, each kind once.
QList<Kind> kindsOf(const Question& question);

// For each kind in order: the first question showing that kind and nothing else of the list;
// failing that, the first question showing it that no earlier kind took. A kind no question
// shows is left out.
QList<std::pair<Kind, Question>> pick(const QList<Question>& questions);

// "formula", "underline", "italic", "table", "picture", "passage".
QString kindName(Kind kind);

} // namespace MarkupSamples

// The samples for QML, fetched when the object is created: the UTME banks of the formula and
// emphasis subjects (they hold every kind), questions in subject and then service order, picked
// by MarkupSamples::pick. Needs someone signed in.
class MarkupSampleModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Status status READ status NOTIFY changed)
    // Why the samples could not be fetched, or which kinds no question shows.
    Q_PROPERTY(QString message READ message NOTIFY changed)
    // One map per sample: kind, heading, subjectId, track, article, text, table, image and
    // options (each {label, text}).
    Q_PROPERTY(QVariantList samples READ samples NOTIFY changed)

public:
    enum Status { Loading, Ready, Error };
    Q_ENUM(Status)

    explicit MarkupSampleModel(QObject* parent = nullptr);

    Status status() const { return m_status; }
    QString message() const { return m_message; }
    QVariantList samples() const { return m_samples; }

    // Fetches the banks again.
    Q_INVOKABLE void reload();
    QCoro::Task<> load();

signals:
    void changed();

private:
    Status m_status = Loading;
    QString m_message;
    QVariantList m_samples;
};
