// Formulas as words for screen readers: each construct the banks write, read the way a teacher
// would say it, and the question text model handing the words of each formula line to QML.
#include "render/formula_speech.h"
#include "render/question_text_model.h"

#include <QTest>

// Checks the spoken form of LaTeX formulas by exact string comparison, so commas and semicolons,
// which mark the pauses, count as much as the words. Each row of the speech table goes through
// FormulaSpeech::speak on its own, with no state kept between rows. The last test feeds a two-line
// question to QuestionTextModel and reads the same kind of words back through a role. Together the
// rows fix one rule that is easy to break: a closing phrase such as "end root" is said where more
// text follows a long group, and left out where the group ends the formula.
class FormulaSpeechTest : public QObject {
    Q_OBJECT

private slots:
    void speech_data() {
        QTest::addColumn<QString>("latex");
        QTest::addColumn<QString>("expected");

        // The numerator has several parts, so it is closed with ", all over" instead of a plain
        // "over". The root is the last thing in the numerator and the fraction the last thing in
        // the line, so neither gets an end phrase.
        QTest::newRow("quadratic formula")
            << R"(x = \frac{-b \pm \sqrt{b^2 - 4ac}}{2a})"
            << "x equals minus b plus or minus the square root of b squared minus 4 a c, all over "
               "2 a";
        // The denominator is the single item 2, so "m v squared" follows it with no "end
        // fraction".
        QTest::newRow("simple fraction") << R"(\frac{1}{2}mv^2)"
                                         << "1 over 2 m v squared";
        // Without "end fraction" a listener would hear the denominator as x plus 1 plus 2.
        QTest::newRow("fraction ended when more follows")
            << R"(\frac{1}{x + 1} + 2)"
            << "1 over x plus 1, end fraction, plus 2";
        QTest::newRow("derivatives") << R"(\frac{dy}{dx} = \frac{d}{dx} x^2)"
                                     << "d y by d x equals d by d x x squared";
        // 2 and 3 have words of their own as exponents; others read "to the power". The longer
        // exponent x+1 is closed because "minus 10" follows, while the final minus 3 is not.
        QTest::newRow("powers") << R"(a^3 + e^{x+1} - 10^{-3})"
                                << "a cubed plus e to the power x plus 1, end power, minus 10 to "
                                   "the power minus 3";
        QTest::newRow("subscripts") << R"(u_1 + u_{n+1})"
                                    << "u sub 1 plus u sub n plus 1";
        // The index picks the wording: none gives "square root", 3 gives "cube root". The first
        // root is closed because an equals sign follows.
        QTest::newRow("roots")
            << R"(\sqrt{x + 1} = \sqrt[3]{27})"
            << "the square root of x plus 1, end root, equals the cube root of 27";
        QTest::newRow("other root") << R"(\sqrt[n]{a})"
                                    << "the n-th root of a";
        // The limits become "from 0 to 2 of", and the thin space before dx is not spoken.
        QTest::newRow("definite integral") << R"(\int_{0}^{2} 3x^{2}\,dx)"
                                           << "the integral from 0 to 2 of 3 x squared d x";
        // Limits on a closing square bracket read as an evaluation, not as a subscript and a
        // power.
        QTest::newRow("evaluated between bounds")
            << R"(\left[x^{3}\right]_{0}^{2} = 8)"
            << "open square bracket x cubed close square bracket, evaluated from 0 to 2 equals 8";
        QTest::newRow("sum") << R"(\sum_{i=1}^{n} i = \frac{n(n+1)}{2})"
                             << "the sum from i equals 1 to n of i equals n open bracket n plus 1 "
                                "close bracket, all over 2";
        // The arrow reads "goes to" here, while the arrow inside a reaction reads "yields".
        QTest::newRow("limit") << R"(\lim_{x \to 0} \frac{\sin x}{x})"
                               << "the limit as x goes to 0 of sine x, all over x";
        QTest::newRow("limit written under")
            << R"(\underset{x \to 2}{\lim} f(x))"
            << "the limit as x goes to 2 of f open bracket x close bracket";
        QTest::newRow("relations") << R"(a \leq b < c \geq d > e \neq f = g)"
                                   << "a is less than or equal to b is less than c is greater "
                                      "than or equal to d is greater than e is not equal to f "
                                      "equals g";
        QTest::newRow("operators") << R"(6 \times 2 \div 3 \pm 1)"
                                   << "6 times 2 divided by 3 plus or minus 1";
        QTest::newRow("greek letters") << R"(\lambda = \frac{c}{\nu}, \Delta\theta)"
                                       << "lambda equals c over nu, capital delta theta";
        QTest::newRow("trigonometry") << R"(\sin^2\theta + \cos^{2}\theta = 1)"
                                      << "sine squared theta plus cosine squared theta equals 1";
        // An exponent of -1 on a function name means the inverse, not a power, and a raised circle
        // reads as degrees.
        QTest::newRow("inverse and degrees") << R"(\tan^{-1} 1 = 45^{\circ})"
                                             << "inverse tangent 1 equals 45 degrees";
        QTest::newRow("logarithms") << R"(\log_{2} 8 + \ln e)"
                                    << "log base 2 of 8 plus natural log e";
        // Letters run together are split into element symbols: CaCO becomes Ca, C, O, and the 3
        // follows without "sub".
        QTest::newRow("chemistry") << R"(\mathrm{CaCO_{3} \rightarrow CaO + CO_{2}})"
                                   << "Ca C O 3 yields Ca O plus C O 2";
        // The raised 3+ is an ion's charge and reads "3 plus", not "to the power".
        QTest::newRow("equilibrium and ions")
            << R"(\mathrm{N_{2} + 3H_{2} \rightleftharpoons 2NH_{3}}, \mathrm{Fe^{3+}})"
            << "N 2 plus 3 H 2 is in equilibrium with 2 N H 3, Fe 3 plus";
        QTest::newRow("mhchem") << R"(\ce{2H2 + O2 -> 2H2O})"
                                << "2 H 2 plus O 2 yields 2 H 2 O";
        // Upright letters alone do not make chemistry: the exponent of a unit still reads as a
        // power.
        QTest::newRow("units") << R"(9.8\,\mathrm{m\,s^{-2}})"
                               << "9.8 m s to the power minus 2";
        QTest::newRow("matrix") << R"(\begin{pmatrix} 1 & 2 \\ 3 & 4 \end{pmatrix})"
                                << "the 2 by 2 matrix, row 1: 1, 2; row 2: 3, 4";
        // The determinant is closed because an equals sign follows; the matrix in the row above
        // ends its formula and is not.
        QTest::newRow("determinant")
            << R"(\begin{vmatrix} a & b \\ c & d \end{vmatrix} = ad - bc)"
            << "the 2 by 2 determinant, row 1: a, b; row 2: c, d, end determinant, equals a d "
               "minus b c";
        QTest::newRow("set") << R"(\{x : x^2 < 4\})"
                             << "open brace x such that x squared is less than 4 close brace";
        QTest::newRow("absolute value") << R"(\left| x - 2 \right| < 3)"
                                        << "the absolute value of x minus 2, end absolute value, "
                                           "is less than 3";
        QTest::newRow("choose and factorial") << R"(\binom{5}{2} = \frac{5!}{2!3!})"
                                              << "5 choose 2 equals 5 factorial, all over 2 "
                                                 "factorial 3 factorial";
        QTest::newRow("negated relation") << R"(x \not\in A, y \not= 0)"
                                          << "x is not in A, y is not equal to 0";
        QTest::newRow("blank and text") << R"(x = \underline{\hspace{2em}} \text{ metres})"
                                        << "x equals blank metres";
        QTest::newRow("line break") << R"(a = 1 \\ b = 2)"
                                    << "a equals 1; b equals 2";
        QTest::newRow("percent and vector") << R"(50\% \vec{F})"
                                            << "50 percent vector F";
        QTest::newRow("unknown command is said by its name") << R"(\foo x)"
                                                             << "foo x";
        // The denominator never opens properly, yet what was read so far is kept, with no trailing
        // space after "over".
        QTest::newRow("unbalanced braces do not stop it") << R"(\frac{1}{)"
                                                          << "1 over";
        QTest::newRow("empty") << ""
                               << "";
    }
    // Runs once for each row that speech_data adds.
    void speech() {
        QFETCH(QString, latex);
        QFETCH(QString, expected);
        QCOMPARE(FormulaSpeech::speak(latex), expected);
    }

    // QML reads the words of a formula line from the model; other lines have none.
    void modelGivesFormulaWords() {
        QuestionTextModel model;
        model.setSubjectId(2);
        // In a raw string \n is a backslash and the letter n, not a line feed. The two rows
        // counted below show that the model splits the text there.
        model.setText(R"(Solve\nx^2 = \frac{1}{4})");
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.index(0).data(QuestionTextModel::SpeechRole).toString(), QString());
        QCOMPARE(model.index(1).data(QuestionTextModel::SpeechRole).toString(),
                 "x squared equals 1 over 4");
        // The words do not replace the source: the text role still gives the LaTeX for drawing.
        QCOMPARE(model.index(1).data(QuestionTextModel::TextRole).toString(),
                 R"(x^2 = \frac{1}{4})");
    }
};

QTEST_GUILESS_MAIN(FormulaSpeechTest)
#include "test_formula_speech.moc"
