#pragma once

#include "models/answer.h"
#include "screens/list_model.h"

#include <qcoro/qcorotask.h>

// One tab of a session's review: the answers of one subject (the track's review loader: local
// first, else the service's, which are then stored), each with its result icon and its options
// coloured. The screen creates one per subject and calls load().
class ReviewList : public ListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString track READ trackName WRITE setTrackName NOTIFY settingsChanged)
    Q_PROPERTY(QString scoreId MEMBER m_scoreId NOTIFY settingsChanged)
    Q_PROPERTY(int subjectId MEMBER m_subjectId NOTIFY settingsChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    // While loading, and after a failed load (nothing to show).
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    enum Role {
        AnswerRole = Qt::UserRole + 1,
        TopicRole,
        ImageRole,
        TableRole,
        TextRole,
        ArticleRole,
        TimeRole,
        QuestionIdRole,
        IconRole,
        IconColorRole,
        AnsweredRightRole,
        ExplanationRole,
        // The options as a small list of maps: text, chosen, right, ground, textColor, border.
        OptionsRole,
    };
    Q_ENUM(Role)

    explicit ReviewList(QObject* parent = nullptr);

    QString trackName() const;
    void setTrackName(const QString& name);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    bool loading() const { return m_loading; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void setAnswers(QList<Answer> answers);
    Q_INVOKABLE void load();

signals:
    void settingsChanged();
    void darkChanged();
    void loadingChanged();

private:
    QCoro::Task<> fetch();
    QVariantList optionsOf(const Answer& answer) const;

    const Track* m_track;
    QString m_scoreId;
    int m_subjectId = 0;
    bool m_dark = false;
    bool m_loading = true;
    QList<Answer> m_answers;
    int m_generation = 0;
};
