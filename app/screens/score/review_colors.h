#pragma once

#include "models/answer.h"

#include <QColor>
#include <QString>
#include <optional>

// The colours and icons of an answer under review, the same for the three tracks. "Chosen" is
// the answer's option; a skipped question has none (or option 0) and so matches no option.
namespace ReviewColors {

// The first of the question's options marked right; none when the question has no right one.
std::optional<Option> rightOption(const Answer& answer);
bool isChosen(const Answer& answer, const Option& option);
// The chosen option is the right one.
bool answeredRight(const Answer& answer);

struct ResultIcon {
    QString name; // "check_circle" or "cancel"
    QColor color;
};
ResultIcon setIcon(const Answer& answer, bool dark);
// The option box's ground: green 300 for the right option, red 300 for a wrong choice, else none
// (an invalid colour).
QColor setColor(const Answer& answer, const Option& option);
// White on a coloured ground (the chosen and the right option), else the theme's text colour.
QColor setOptionsColor(bool dark, const Answer& answer, const Option& option);
// The thin border: around the chosen option green 400 (dark) or grey 200 (light); around the
// others the theme's light primary (dark) or grey 600 (light).
QColor borderColor(bool dark, const Answer& answer, const Option& option);

} // namespace ReviewColors
