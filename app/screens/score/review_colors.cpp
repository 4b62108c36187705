/*
 * Decides the icon and colours of a reviewed answer from two facts: which option is the right one
 * and which was chosen. rightOption() and isChosen() settle these by option id, and the other
 * functions build on them, so a change to either shifts the icon and the colours together. No
 * state is kept; the caller passes the theme as `dark`.
 */
#include "screens/score/review_colors.h"

namespace {
const QColor kGreen300(0xFF81C784);
const QColor kGreen400(0xFF66BB6A);
const QColor kRed300(0xFFE57373);
const QColor kGrey200(0xFFEEEEEE);
const QColor kGrey600(0xFF757575);
// AppTheme.error, .text and .link of each theme.
QColor errorColor(bool dark) {
    return dark ? QColor(0xFFFFB4AB) : QColor(0xFFBA1A1A);
}
QColor textColor(bool dark) {
    return dark ? QColor(0xFFF5F5F5) : QColor(0xFF111111);
}
const QColor kLightPrimary(0xFFA5D6A7);
} // namespace

namespace ReviewColors {

std::optional<Option> rightOption(const Answer& answer) {
    for (const Option& option : answer.question().options())
        if (option.isCorrect())
            return option;
    return std::nullopt;
}

bool isChosen(const Answer& answer, const Option& option) {
    return answer.option() && answer.option()->id() != 0 && answer.option()->id() == option.id();
}

bool answeredRight(const Answer& answer) {
    const std::optional<Option> right = rightOption(answer);
    return right && isChosen(answer, *right);
}

// A skipped question, or one with no option marked right, also gets "cancel", as answeredRight()
// is false for both.
ResultIcon setIcon(const Answer& answer, bool dark) {
    if (answeredRight(answer))
        return {QStringLiteral("check_circle"), kGreen400};
    return {QStringLiteral("cancel"), errorColor(dark)};
}

QColor setColor(const Answer& answer, const Option& option) {
    const std::optional<Option> right = rightOption(answer);
    const bool isRight = right && right->id() == option.id();
    // Tested before the choice, so a right option that was also chosen is green. With B right and
    // C chosen, B is green, C red and A has no ground.
    if (isRight)
        return kGreen300;
    return isChosen(answer, option) ? kRed300 : QColor();
}

QColor setOptionsColor(bool dark, const Answer& answer, const Option& option) {
    const std::optional<Option> right = rightOption(answer);
    // Must hold for exactly the options that setColor() gives a ground, or white text would land
    // on a plain background.
    if (isChosen(answer, option) || (right && right->id() == option.id()))
        return QColor(Qt::white);
    return textColor(dark);
}

QColor borderColor(bool dark, const Answer& answer, const Option& option) {
    if (isChosen(answer, option))
        return dark ? kGreen400 : kGrey200;
    return dark ? kLightPrimary : kGrey600;
}

} // namespace ReviewColors
