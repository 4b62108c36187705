/*
 * Offers the display lines of one text to QML as list rows. Each setter stores a changed value,
 * emits its signal and calls rebuild(), which has QuestionText compute the whole list again and
 * passes it with m_lines to updateRows(). data() then answers every role from the line at that
 * row, and the device pixel ratio enters only through formulaSource().
 */
#include "render/question_text_model.h"

#include "render/formula_image_provider.h"
#include "render/formula_speech.h"
#include "render/question_text.h"

#include <algorithm>

// Building at once matters even without a text: an empty text is one empty plain line, not an
// empty list.
QuestionTextModel::QuestionTextModel(QObject* parent) : InPlaceListModel(parent) {
    rebuild();
}

int QuestionTextModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent is one of the rows, and rows have no children.
    return parent.isValid() ? 0 : int(m_lines.size());
}

QString QuestionTextModel::formulaSource(const DisplayLine& line) const {
    return FormulaImageProvider::source({.latex = line.text,
                                         .pixelSize = line.fontSize,
                                         .weight = line.fontWeight,
                                         .colour = line.colour,
                                         .scale = m_devicePixelRatio});
}

QVariant QuestionTextModel::data(const QModelIndex& index, int role) const {
    // Also refuses an index of another model or past the last row, so at() below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const DisplayLine& line = m_lines.at(index.row());
    switch (role) {
    case KindRole:
        // Without a default here, a compiler with switch warnings points to this place when a kind
        // is added.
        switch (line.kind) {
        case DisplayLine::Kind::Plain:
            return QStringLiteral("plain");
        case DisplayLine::Kind::Emphasis:
            return QStringLiteral("emphasis");
        case DisplayLine::Kind::Formula:
            return QStringLiteral("formula");
        }
        return {};
    // Empty for an emphasis line, whose words are in its spans; StyledTextRole is the one to show
    // there.
    case TextRole:
        return line.text;
    case StyledTextRole:
        return line.styledText();
    // Plain and emphasis lines answer an empty string, so that no formula image is asked for them.
    case FormulaSourceRole:
        return line.kind == DisplayLine::Kind::Formula ? formulaSource(line) : QString();
    case FontSizeRole:
        return line.fontSize;
    case FontWeightRole:
        return line.fontWeight;
    case LineHeightRole:
        return line.lineHeight;
    case WidthOffsetRole:
        return line.widthOffset;
    case SpaceAroundRole:
        return line.spaceAround;
    case ColorRole:
        return line.colour;
    case SpeechRole:
        return line.kind == DisplayLine::Kind::Formula ? FormulaSpeech::speak(line.text)
                                                       : QString();
    default:
        return {};
    }
}

// A new role needs an entry here as well as a case in data(). The colour goes out as `lineColor`,
// while the other names follow their roles.
QHash<int, QByteArray> QuestionTextModel::roleNames() const {
    return {{KindRole, "kind"},
            {TextRole, "text"},
            {StyledTextRole, "styledText"},
            {FormulaSourceRole, "formulaSource"},
            {FontSizeRole, "fontSize"},
            {FontWeightRole, "fontWeight"},
            {LineHeightRole, "lineHeight"},
            {WidthOffsetRole, "widthOffset"},
            {SpaceAroundRole, "spaceAround"},
            {ColorRole, "lineColor"},
            {SpeechRole, "speech"}};
}

void QuestionTextModel::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    // The signal goes out before the rows change, so a handler that reads them at once still sees
    // the old lines. The other setters keep the same order. Setting text and then subject rebuilds
    // twice, the first time with the new text under the old subject.
    emit textChanged();
    rebuild();
}

void QuestionTextModel::setSubjectId(int subjectId) {
    if (subjectId == m_subjectId)
        return;
    m_subjectId = subjectId;
    emit subjectIdChanged();
    rebuild();
}

void QuestionTextModel::setChallenge(bool challenge) {
    if (challenge == m_challenge)
        return;
    m_challenge = challenge;
    emit challengeChanged();
    rebuild();
}

// The challenge variant is always white, so there the new colour changes no line until challenge
// is turned off.
void QuestionTextModel::setColor(const QColor& color) {
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    rebuild();
}

void QuestionTextModel::setDevicePixelRatio(qreal ratio) {
    // A ratio of zero or less is ignored and the last good one stays, so formulaSource() always
    // has a positive scale. It also suits qFuzzyCompare(), which compares relative to the values
    // and does not work against zero.
    if (ratio <= 0 || qFuzzyCompare(ratio, m_devicePixelRatio))
        return;
    m_devicePixelRatio = ratio;
    emit devicePixelRatioChanged();
    rebuild();
}

// In place: moving to another question relays the lines a view already has.
void QuestionTextModel::rebuild() {
    QList<DisplayLine> next =
        m_challenge ? QuestionText::processWWTBAMStringAndMarkdown(m_text, m_subjectId)
                    : QuestionText::processStringAndMarkdown(m_text, m_subjectId, m_color);
    updateRows(m_lines, std::move(next));
}
