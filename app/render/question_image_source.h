#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QuestionImageCache;

// The local address of a question image for QML: set `track` and `name`, show `source` once
// `status` is Ready. An empty name is Null and asks nothing of the service.
class QuestionImageSource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString track READ track WRITE setTrack NOTIFY requestChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY requestChanged)
    Q_PROPERTY(QUrl source READ source NOTIFY statusChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)

public:
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit QuestionImageSource(QObject* parent = nullptr);
    // Tests hand in their own cache.
    QuestionImageSource(QuestionImageCache* cache, QObject* parent);

    QString track() const { return m_track; }
    void setTrack(const QString& track);
    QString name() const { return m_name; }
    void setName(const QString& name);
    QUrl source() const { return m_source; }
    Status status() const { return m_status; }

signals:
    void requestChanged();
    void statusChanged();

private:
    void load();
    void finish(quint64 generation, const QString& file);

    QuestionImageCache* m_cache;
    QString m_track = QStringLiteral("utme");
    QString m_name;
    QUrl m_source;
    Status m_status = Null;
    quint64 m_generation = 0; // answers to an older name are dropped
};
