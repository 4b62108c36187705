// Formula lines reach MathJax as LaTeX it typesets: stored lines of the kinds the banks and
// public formula collections write, and every formula line of the seed banks (questions,
// options, explanations, notes, passages and theory answers of the formula subjects), each
// typeset without MathJax's error in its place and spoken in words, no LaTeX left in them.
#include "render/display_line.h"
#include "render/formula_speech.h"
#include "render/mathjax_engine.h"
#include "render/question_text.h"
#include "render/text_markup.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

namespace {

// One string from a bank, with its path for failure messages, such as
// `maths/2020.json[3].options[1]`, and the subject that decides how its lines are read.
struct BankText {
    QString where;
    QString text;
    int subjectId;
};

// Any JSON under the seed banks: an object with a `text` is a question, whatever file or paper
// holds it; its subject is its own `subject_id` or the nearest enclosing one.
void collectTexts(const QJsonValue& value, int subjectId, const QString& where,
                  QList<BankText>& out) {
    // An array names no subject, so its elements inherit the caller's. The index goes into the
    // path so that a failing entry can be found.
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i)
            collectTexts(array.at(i), subjectId, where + QStringLiteral("[%1]").arg(i), out);
        return;
    }
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    // The inherited id is the default, used when the object has no numeric `subject_id`. With
    // `{"subject_id": 2, "questions": [{"text": "..."}]}` the question gets 2.
    const int subject = object.value(QLatin1String("subject_id")).toInt(subjectId);
    if (object.value(QLatin1String("text")).isString()) {
        // A field that is absent or not a string is skipped, so a question without an explanation
        // or article adds nothing.
        for (const char* field : {"text", "explanation", "answer", "article"}) {
            const QJsonValue text = object.value(QLatin1String(field));
            if (text.isString())
                out.append({where + QLatin1Char('.') + field, text.toString(), subject});
        }
        // A missing or non-array field turns into an empty array, and the inner loop does not run.
        for (const char* field : {"options", "notes"}) {
            const QJsonArray texts = object.value(QLatin1String(field)).toArray();
            for (qsizetype i = 0; i < texts.size(); ++i) {
                if (texts.at(i).isString())
                    out.append({where + QStringLiteral(".%1[%2]").arg(QLatin1String(field)).arg(i),
                                texts.at(i).toString(), subject});
            }
        }
    }
    // The walk goes on below a question too, which finds questions nested in it and options
    // written as objects with a `text`. Plain string options are not taken twice: on this second
    // visit they are neither array nor object, and the call returns at once.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it->isArray() || it->isObject())
            collectTexts(*it, subject, where + QLatin1Char('.') + it.key(), out);
    }
}

// Reads the banks from the source tree through a path compiled in. Files that give no JSON go into
// `unreadable` and the walk continues, so the caller can name all of them together.
QList<BankText> seedTexts(QStringList& unreadable) {
    QList<BankText> texts;
    const QString banks = QStringLiteral(STUDYQUILL_SOURCE_DIR "/service/seed/banks");
    QDirIterator files(banks, {QStringLiteral("*.json")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        QJsonParseError error;
        // A file that cannot be opened and one that does not parse both end as a null document, so
        // the one check below covers both. An empty object or array is not null and passes.
        const QJsonDocument json = file.open(QIODevice::ReadOnly)
                                       ? QJsonDocument::fromJson(file.readAll(), &error)
                                       : QJsonDocument();
        if (json.isNull()) {
            unreadable << path;
            continue;
        }
        const QJsonValue root = json.isArray() ? QJsonValue(json.array()) : json.object();
        // Subject 0 holds until an object names its own. The path is cut after the folder and its
        // slash, leaving the name relative to the banks.
        collectTexts(root, 0, path.mid(banks.size() + 1), texts);
    }
    return texts;
}

// Splits a stored text into display lines and keeps the formulas, with their text as prepared for
// MathJax. Text without a formula gives an empty list.
QList<DisplayLine> formulaLines(const QString& text, int subjectId) {
    QList<DisplayLine> formulas;
    for (const DisplayLine& line :
         QuestionText::processStringAndMarkdown(text, subjectId, Qt::black))
        if (line.kind == DisplayLine::Kind::Formula)
            formulas << line;
    return formulas;
}

} // namespace

class FormulaLinesTest : public QObject {
    Q_OBJECT
    MathJaxEngine m_engine;

    // Why MathJax could not typeset `latex`, or nothing when it could.
    QString failure(const QString& latex) {
        // There are two ways to fail: no SVG at all, explained by the engine's error string, or an
        // SVG that shows an error node. The second looks like success unless `parseError` is read.
        const std::optional<FormulaSvg> formula = m_engine.typeset(latex, 16, 600, Qt::black);
        if (!formula)
            return QStringLiteral("typesetter failed: ") + m_engine.errorString();
        return formula->parseError ? formula->errorMessage : QString();
    }

private slots:
    void initTestCase() { QVERIFY2(m_engine.load(), qPrintable(m_engine.errorString())); }

    // The texts are raw strings, so backslashes arrive as typed: `\n` is a backslash and an n, and
    // `\\\\,` is four backslashes and a comma. The last column is the number of formula lines
    // expected.
    void storedLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("subject");
        QTest::addColumn<int>("formulas");

        QTest::newRow("quadratic formula")
            << R"(x = \frac{-b \pm \sqrt{b^{2} - 4ac}}{2a})" << 2 << 1;
        QTest::newRow("definite integral")
            << R"(\int_{0}^{2} 3x^{2}\,dx = \left[x^{3}\right]_{0}^{2})" << 2 << 1;
        QTest::newRow("double integral") << R"(\int\!\!\int_{D} xy\,dA)" << 18 << 1;
        QTest::newRow("limit") << R"(\lim_{x \to 0} \frac{\sin x}{x} = 1)" << 18 << 1;
        QTest::newRow("limit under")
            << R"(\underset{x \to 2}{\lim} \frac{x^2 - 4}{x - 2})" << 2 << 1;
        QTest::newRow("set builder") << R"(S = \{x : x^2 < 4\})" << 2 << 1;
        QTest::newRow("listed set") << R"(A \cap B = \{2, 4, 6\}, n(A)^2)" << 2 << 1;
        QTest::newRow("braces that stretch")
            << R"(\left\{ \frac{1}{2}, \frac{1}{3} \right\})" << 2 << 1;
        QTest::newRow("piecewise function")
            << R"(f(x) = \left\{ \begin{array}{ll} x^2 & x \geq 0 \\\\, -x & x < 0 \end{array} \right.)"
            << 18 << 1;
        QTest::newRow("norm") << R"(\|\mathbf{v}\|^2 = v_1^2 + v_2^2)" << 18 << 1;
        QTest::newRow("spaces") << R"(a\;b\:c\!d^{2}\quad e)" << 2 << 1;
        QTest::newRow("absolute value") << R"(\left| x - 2 \right| < 3, x_0)" << 2 << 1;
        QTest::newRow("matrix") << R"(\begin{pmatrix} 1 & 2 \\\\, 3 & 4 \end{pmatrix}^{-1})" << 18
                                << 1;
        QTest::newRow("determinant")
            << R"(\begin{vmatrix} a & b \\\\, c & d \end{vmatrix} = ad - bc)" << 18 << 1;
        // An underscore means a subscript in LaTeX, so a run of them is an error for MathJax. The
        // row passes only if the blank is rewritten before typesetting.
        QTest::newRow("blank in an equation") << R"(x^{2} - 5x + ____ = 0)" << 2 << 1;
        // Two lines, one formula: the underscores of the blank must not turn the sentence into a
        // second one.
        QTest::newRow("blank in a sentence of a formula subject")
            << R"(Complete: the gradient is ____.\ny = 2x^2)" << 2 << 1;
        QTest::newRow("not equal") << R"(Given that\nr^{2} \neq 1)" << 2 << 1;
        QTest::newRow("not in and nabla") << R"(x_0 \notin A, \nabla^2 f = 0)" << 18 << 1;
        QTest::newRow("photon energy") << R"(E_{k} = h \nu - \phi)" << 3 << 1;
        QTest::newRow("numbered equation") << R"(F = ma^{2} \tag{1})" << 3 << 1;
        QTest::newRow("percent") << R"(x^2 = 50% of 8)" << 2 << 1;
        QTest::newRow("degrees") << R"(\sin 30^{\circ} = \frac{1}{2})" << 2 << 1;
        QTest::newRow("chemistry") << R"(\mathrm{CaCO_{3} \rightarrow CaO + CO_{2}})" << 12 << 1;
        QTest::newRow("mhchem") << R"(\ce{2H2 + O2 -> 2H2O}, \Delta H^{\circ})" << 12 << 1;
        QTest::newRow("line break kept") << R"(a^2 + b^2 \\\\, = c^2)" << 2 << 1;
    }
    void storedLines() {
        QFETCH(QString, text);
        QFETCH(int, subject);
        QFETCH(int, formulas);
        const QList<DisplayLine> lines = formulaLines(text, subject);
        // The count comes first because the loop below would pass without checking anything if no
        // line were recognised as a formula.
        QCOMPARE(lines.size(), formulas);
        for (const DisplayLine& line : lines) {
            const QString why = failure(line.text);
            QVERIFY2(why.isEmpty(), qPrintable(line.text + QStringLiteral(": ") + why));
        }
    }

    void seedFormulasTypeset() {
        QStringList unreadable;
        const QList<BankText> texts = seedTexts(unreadable);
        // An unreadable bank fails the test here; otherwise its formulas would simply be absent
        // from the checks.
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1Char('\n'))));
        // Failures are gathered rather than stopping at the first, so one run lists every bad line
        // with its place in the banks.
        QStringList failures;
        int typeset = 0;
        for (const BankText& text : texts) {
            if (!TextMarkup::isFormulaSubject(text.subjectId))
                continue;
            for (const DisplayLine& line : formulaLines(text.text, text.subjectId)) {
                ++typeset;
                const QString why = failure(line.text);
                if (!why.isEmpty())
                    failures << text.where + QStringLiteral(": ") + line.text +
                                    QStringLiteral(" — ") + why;
                // Speech must not be empty or hold a backslash, brace, caret or underscore: `x^2`
                // read out unchanged is a failure. This is checked apart from typesetting, so one
                // line can be reported for both.
                const QString speech = FormulaSpeech::speak(line.text);
                if (speech.isEmpty() || speech.contains(QRegularExpression(R"([\\{}^_])")))
                    failures << text.where + QStringLiteral(": ") + line.text +
                                    QStringLiteral(" — spoken as: ") + speech;
            }
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        // Guards against an empty pass: if the folder were not found or no line counted as a
        // formula, `failures` would be empty as well.
        QVERIFY2(typeset >= 20, qPrintable(QString::number(typeset)));
        qInfo("%d seed formula lines typeset", typeset);
    }
};

QTEST_GUILESS_MAIN(FormulaLinesTest)
#include "test_formula_lines.moc"
