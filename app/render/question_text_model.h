#pragma once

#include "render/display_line.h"
#include "screens/in_place_list_model.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

// The display lines of one text for QML, rebuilt whenever the text, the subject, the variant or
// the colour changes (the rows in place, see rebuild()). Each row is one line with its kind
// ("plain", "emphasis", "formula"), its text (or styled text, or formula image address) and its
// look; a formula row also carries the words a screen reader speaks for it.
class QuestionTextModel : public InPlaceListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int subjectId READ subjectId WRITE setSubjectId NOTIFY subjectIdChanged)
    // The challenge screens' variant: white, larger, quotes taken off plain lines.
    Q_PROPERTY(bool challenge READ challenge WRITE setChallenge NOTIFY challengeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // Formula images are drawn for this many device pixels per logical pixel.
    Q_PROPERTY(qreal devicePixelRatio READ devicePixelRatio WRITE setDevicePixelRatio NOTIFY
                   devicePixelRatioChanged)

public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        TextRole,
        StyledTextRole,
        FormulaSourceRole,
        FontSizeRole,
        FontWeightRole,
        LineHeightRole,
        WidthOffsetRole,
        SpaceAroundRole,
        ColorRole,
        SpeechRole,
    };
    Q_ENUM(Role)

    explicit QuestionTextModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString text() const { return m_text; }
    void setText(const QString& text);
    int subjectId() const { return m_subjectId; }
    void setSubjectId(int subjectId);
    bool challenge() const { return m_challenge; }
    void setChallenge(bool challenge);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    qreal devicePixelRatio() const { return m_devicePixelRatio; }
    void setDevicePixelRatio(qreal ratio);

    const QList<DisplayLine>& lines() const { return m_lines; }

signals:
    void textChanged();
    void subjectIdChanged();
    void challengeChanged();
    void colorChanged();
    void devicePixelRatioChanged();

private:
    void rebuild();
    QString formulaSource(const DisplayLine& line) const;

    QString m_text;
    int m_subjectId = 0;
    bool m_challenge = false;
    QColor m_color = Qt::black;
    qreal m_devicePixelRatio = 1;
    QList<DisplayLine> m_lines;
};
