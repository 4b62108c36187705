#pragma once

#include <QString>

// Formulas as words a screen reader can speak and a student can follow, for the LaTeX the bank
// formula lines are typeset from:
//   x = \frac{-b \pm \sqrt{b^2 - 4ac}}{2a}
//   → "x equals minus b plus or minus the square root of b squared minus 4 a c, all over 2 a"
// Covers what the banks write: fractions, powers, subscripts, roots, integrals, sums and limits
// with their bounds, relations and operators, Greek letters, trigonometric and logarithmic
// functions, degrees, upright chemistry with its arrows, matrices and other environments. A
// command it does not know is spoken by its name.
namespace FormulaSpeech {

QString speak(const QString& latex);

} // namespace FormulaSpeech
