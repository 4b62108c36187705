#pragma once

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>

// One piece of an emphasis line.
struct TextSpan {
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(Style style MEMBER style)

public:
    enum class Style { Plain, Underline, Italic };
    Q_ENUM(Style)

    QString text;
    Style style = Style::Plain;

    bool operator==(const TextSpan&) const = default;
};

// One displayed line of a question text, with the look it is drawn with. Sizes are logical
// pixels; `widthOffset` is taken off the window width to give the line's width.
struct DisplayLine {
    Q_GADGET
    Q_PROPERTY(Kind kind MEMBER kind)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QList<TextSpan> spans MEMBER spans)
    Q_PROPERTY(int fontSize MEMBER fontSize)
    Q_PROPERTY(int fontWeight MEMBER fontWeight)
    Q_PROPERTY(qreal lineHeight MEMBER lineHeight)
    Q_PROPERTY(int widthOffset MEMBER widthOffset)
    Q_PROPERTY(int spaceAround MEMBER spaceAround)
    Q_PROPERTY(QColor colour MEMBER colour)

public:
    // Plain: `text` as typed. Emphasis: `spans`. Formula: `text` is the LaTeX to typeset.
    enum class Kind { Plain, Emphasis, Formula };
    Q_ENUM(Kind)

    Kind kind = Kind::Plain;
    QString text;
    QList<TextSpan> spans;
    int fontSize = 16;
    int fontWeight = 500;
    qreal lineHeight = 1.0;
    int widthOffset = 0;
    int spaceAround = 0; // free space above and below a formula
    QColor colour;

    bool operator==(const DisplayLine&) const = default;

    // The spans as Qt styled text (<u>, <i>), every piece escaped so that service text can never
    // add markup of its own.
    QString styledText() const;
};

Q_DECLARE_METATYPE(TextSpan)
Q_DECLARE_METATYPE(DisplayLine)
