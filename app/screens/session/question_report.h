#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class QQuickItem;

// The question error report: a picture of the question as it is shown, written to "image.png"
// in the documents folder (replacing the last one) and handed to the platform's share function
// with the subject "Error report" and the text "Question ID: " and the question's id. Nothing
// is said when no picture could be taken or the share is cancelled.
class QuestionReport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    using QObject::QObject;

    static constexpr const char* kFileName = "image.png";
    static QString subject() { return QStringLiteral("Error report"); }
    static QString textFor(qint64 questionId);
    // "image.png" in the documents folder, beside the database.
    static QString filePath();

    bool busy() const { return m_busy; }
    // Captures `view` and shares it; a second report while one runs is ignored.
    Q_INVOKABLE void report(QQuickItem* view, qint64 questionId);
    // Writes the picture and shares it; false when nothing was handed over.
    static QCoro::Task<bool> share(QImage picture, qint64 questionId);

signals:
    void busyChanged();
    // The share was handed over (true) or not (false).
    void finished(bool shared);

private:
    QCoro::Task<> run(QQuickItem* view, qint64 questionId);

    bool m_busy = false;
};
