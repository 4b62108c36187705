// Question text markup: how a stored text and its subject become display lines, and how those
// lines look on the question screens and on the challenge screens.
#include "render/display_line.h"
#include "render/question_text.h"
#include "render/question_text_model.h"
#include "render/text_markup.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

// One line as compact text: "plain:…", "formula:…", or "emphasis:" with the spans joined by "|",
// underlined spans as _…_ and italic spans as /…/.
QString describe(const DisplayLine& line) {
    // Just the kind and the texts enter the description; size, weight and colour are left out and
    // are checked by looks() instead.
    switch (line.kind) {
    case DisplayLine::Kind::Plain:
        return QStringLiteral("plain:") + line.text;
    case DisplayLine::Kind::Formula:
        return QStringLiteral("formula:") + line.text;
    case DisplayLine::Kind::Emphasis: {
        QStringList spans;
        // A span of neither style gets no mark. Empty spans are kept, so an emphasis line can
        // start or end with "|".
        for (const TextSpan& span : line.spans) {
            const QString mark = span.style == TextSpan::Style::Underline ? QStringLiteral("_")
                                 : span.style == TextSpan::Style::Italic  ? QStringLiteral("/")
                                                                          : QString();
            spans << mark + span.text + mark;
        }
        return QStringLiteral("emphasis:") + spans.join(QLatin1Char('|'));
    }
    }
    // Reached just if the kind holds none of the three enumerators; every case above returns.
    return {};
}

// Keeps one entry per line in order, so a line that was left out or cut in two shows up as a
// different list.
QStringList describe(const QList<DisplayLine>& lines) {
    QStringList out;
    for (const DisplayLine& line : lines)
        out << describe(line);
    return out;
}

} // namespace

class QuestionTextTest : public QObject {
    Q_OBJECT

private slots:
    // In the raw strings `\n` is two characters, a backslash and an n, which is how stored texts
    // mark a line break. In ordinary literals the same mark is written `\\n`.
    void lines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("subject");
        QTest::addColumn<bool>("challenge");
        QTest::addColumn<QStringList>("expected");

        // Formula detection: only formula subjects, only lines holding a token.
        QTest::newRow("plain line then formula line, subject 2")
            << R"(Solve for x.\nx_1 + x_2 = 5)" << 2 << false
            << QStringList{"plain:Solve for x.", "formula:x_1 + x_2 = 5"};
        // With the row above this shows that a token is not enough: the underscore in x_1 makes a
        // formula for subject 2 and stays plain text for subject 5.
        QTest::newRow("same text outside both classes")
            << R"(Solve for x.\nx_1 + x_2 = 5)" << 5 << false
            << QStringList{"plain:Solve for x.", "plain:x_1 + x_2 = 5"};
        QTest::newRow("LaTeX command outside formula subjects is shown as typed")
            << R"(\frac{1}{2} of it)" << 8 << false << QStringList{R"(plain:\frac{1}{2} of it)"};
        QTest::newRow("each formula subject")
            << R"(\sqrt{2})" << 18 << false << QStringList{R"(formula:\sqrt{2})"};
        // The opposite case: the subject allows formulas, but an equals sign and digits are no
        // token.
        QTest::newRow("no token, formula subject")
            << "2 + 3 = 5" << 12 << false << QStringList{"plain:2 + 3 = 5"};

        // The formula rewrite.
        QTest::newRow("comma becomes thin space")
            << "f(x, y) = x^2" << 3 << false << QStringList{R"(formula:f(x\, y) = x^2)"};
        // An unescaped percent sign starts a comment in LaTeX, so the rest of the line would
        // disappear from the drawn formula.
        QTest::newRow("percent is escaped")
            << "50% of x^2" << 3 << false << QStringList{R"(formula:50\% of x^2)"};
        // The rewrite must not add a second backslash: `\\%` would be a line break followed by a
        // comment.
        QTest::newRow("escaped percent stays a percent sign")
            << R"(x^2 = 5\%)" << 3 << false << QStringList{R"(formula:x^2 = 5\%)"};
        // The number of backslashes before a comma decides its meaning. Four become the two of a
        // LaTeX line break and the comma goes; two become one, which with the comma is a thin
        // space.
        QTest::newRow("four backslashes and a comma: line break")
            << R"(a^2 \\\\, b^2)" << 2 << false << QStringList{R"(formula:a^2 \\ b^2)"};
        QTest::newRow("two backslashes and a comma: thin space")
            << R"(a^2 \\, b)" << 2 << false << QStringList{R"(formula:a^2 \, b)"};
        // This comma already belongs to a thin space, so it must not be given another backslash.
        QTest::newRow("backslash and comma: thin space")
            << R"(a^2 \, b)" << 2 << false << QStringList{R"(formula:a^2 \, b)"};
        // Just the backslash is removed. The spaces on both sides of the second one remain, hence
        // two spaces before y.
        QTest::newRow("lone backslash before digit or space is dropped")
            << R"(x^2 \3 \ y)" << 2 << false << QStringList{"formula:x^2 3  y"};
        QTest::newRow("commands and line breaks in a matrix survive")
            << R"(\begin{pmatrix} 1 & 0 \\\\, 0 & 1 \end{pmatrix})" << 2 << false
            << QStringList{R"(formula:\begin{pmatrix} 1 & 0 \\ 0 & 1 \end{pmatrix})"};

        // Other lines.
        QTest::newRow("escaped percent in plain text")
            << R"(Profit of 20\% made)" << 5 << false << QStringList{"plain:Profit of 20% made"};
        // What a marker does depends on the subject: here the word is underlined, while for
        // subject 2 in the next row the whole line is dropped and the list is empty.
        QTest::newRow("underlined word, subject 8")
            << "The %%quick%% fox" << 8 << false << QStringList{"emphasis:The |_quick_| fox"};
        QTest::newRow("underlined word, subject 2: left out")
            << "The %%quick%% fox" << 2 << false << QStringList{};
        QTest::newRow("italic marker, other subject: only that line left out")
            << R"(First line\nThe @@slow@@ one)" << 5 << false << QStringList{"plain:First line"};
        QTest::newRow("italic title, subject 9")
            << R"(Read @@Arrow of God@@ now\nNext)" << 9 << false
            << QStringList{"emphasis:Read |/Arrow of God/| now", "plain:Next"};
        // The %% split gives "a ", "b" and " c @@d@@ e", and the @@ split gives "d" as its middle
        // piece. The line is built from the first two, then the italic piece, then the rest of the
        // %% split, so d appears twice, the second time with its markers.
        QTest::newRow("both markers: one underline, one italic, rest of underline pieces")
            << "a %%b%% c @@d@@ e" << 8 << false << QStringList{"emphasis:a |_b_|/d/| c @@d@@ e"};
        // The split yields two pieces where three are used; the missing third becomes an empty
        // span, seen as the closing "|".
        QTest::newRow("unpaired marker: missing pieces empty")
            << "only %%one marker" << 8 << false << QStringList{"emphasis:only |_one marker_|"};
        // The split gives five pieces, "", "a", " and ", "b" and " end", and just the first three
        // are shown.
        QTest::newRow("second pair of markers is not shown")
            << "%%a%% and %%b%% end" << 9 << false << QStringList{"emphasis:|_a_| and "};

        // Preparation of the whole text.
        QTest::newRow("enclosing quotes removed")
            << "\"Quoted text\"" << 5 << false << QStringList{"plain:Quoted text"};
        // One character cannot be both the opening and the closing quote, so nothing is removed.
        QTest::newRow("a lone double quote stays") << "\"" << 5 << false << QStringList{"plain:\""};
        QTest::newRow("unicode escapes in either case")
            << R"(caf\u00e9 \u00C9\u20A6)" << 5 << false
            << QStringList{QString::fromUtf8("plain:café É₦")};
        QTest::newRow("fewer than four hex digits stay")
            << R"(\u12 and \u00g1 and \u)" << 5 << false
            << QStringList{R"(plain:\u12 and \u00g1 and \u)"};
        QTest::newRow("halved backslashes make escapes")
            << R"(\\u0041\\nB)" << 5 << false << QStringList{"plain:A", "plain:B"};
        // The re-reading treats each character as one byte: C3 A9 becomes é, and E2 82 A6 becomes
        // ₦.
        QTest::newRow("UTF-8 bytes stored one per character are re-read")
            << QString::fromLatin1("caf\xc3\xa9 \xe2\x82\xa6") << 5 << false
            << QStringList{QString::fromUtf8("plain:café ₦")};
        // The naira sign has no one-byte value, so the whole text is kept as it is, even the pair
        // C3 AF that would give ï on its own.
        QTest::newRow("character above 255 leaves the text unconverted")
            << QString::fromUtf8("na\u00c3\u00afve \u20a6") << 5 << false
            << QStringList{QString::fromUtf8("plain:na\u00c3\u00afve \u20a6")};
        // A final E9 lacks its continuation bytes, so the conversion is given up instead of
        // putting a replacement character in the text.
        QTest::newRow("invalid UTF-8 leaves the text unconverted")
            << QString::fromLatin1("caf\xe9") << 5 << false
            << QStringList{QString::fromLatin1("plain:caf\xe9")};
        QTest::newRow("empty text is one empty line") << "" << 2 << false << QStringList{"plain:"};
        QTest::newRow("empty lines are kept")
            << R"(a\n\nb)" << 5 << false << QStringList{"plain:a", "plain:", "plain:b"};
        QTest::newRow("a newline character is not a line break")
            << "a\nb" << 5 << false << QStringList{"plain:a\nb"};

        // The challenge variant.
        QTest::newRow("challenge: plain lines lose their own quotes")
            << "Who wrote it?\\n\"Chinua Achebe\"" << 5 << true
            << QStringList{"plain:Who wrote it?", "plain:Chinua Achebe"};
        // The text as a whole begins with W, so the removal of enclosing quotes does not apply;
        // the challenge variant above removes them line by line.
        QTest::newRow("question screens keep a line's quotes")
            << "Who wrote it?\\n\"Chinua Achebe\"" << 5 << false
            << QStringList{"plain:Who wrote it?", "plain:\"Chinua Achebe\""};
        QTest::newRow("challenge: formula rewrite and left-out lines as on question screens")
            << R"(x^2, y\n%%w%%)" << 2 << true << QStringList{R"(formula:x^2\, y)"};
    }
    void lines() {
        QFETCH(QString, text);
        QFETCH(int, subject);
        QFETCH(bool, challenge);
        QFETCH(QStringList, expected);
        // The colour passed here does not matter, since describe() does not report it.
        const QList<DisplayLine> lines =
            challenge ? QuestionText::processWWTBAMStringAndMarkdown(text, subject)
                      : QuestionText::processStringAndMarkdown(text, subject, Qt::black);
        QCOMPARE(describe(lines), expected);
    }

    // Stored formula lines as the banks and public formula collections write them: LaTeX's own
    // symbols, spaces and braces survive the rewrite, blanks are no subscripts, and a `\n` that
    // begins a command of a formula line does not cut it.
    void formulaLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("subject");
        QTest::addColumn<QStringList>("expected");

        // A backslash before a brace is part of the symbol; without it LaTeX would take the brace
        // as grouping and print nothing.
        QTest::newRow("set braces")
            << R"(S = \{x : x^2<4\})" << 2 << QStringList{R"(formula:S = \{x : x^2<4\})"};
        QTest::newRow("left and right braces")
            << R"(\left\{ x^2 \right\})" << 2 << QStringList{R"(formula:\left\{ x^2 \right\})"};
        QTest::newRow("piecewise brace without a right one")
            << R"(f(x) = \left\{ x^2 \right.)" << 18
            << QStringList{R"(formula:f(x) = \left\{ x^2 \right.)"};
        // Position decides: the comma between `\{` and `\}` is kept, and the one after the closing
        // brace is rewritten as a thin space.
        QTest::newRow("commas of a set stay commas, outside it thin spaces")
            << R"(A = \{x_1, x_2\}, n)" << 2 << QStringList{R"(formula:A = \{x_1, x_2\}\, n)"};
        // An explicit `\,` inside a set is not reduced to a plain comma.
        QTest::newRow("a thin space asked for in a set stays one")
            << R"(\{a\,b^2\})" << 2 << QStringList{R"(formula:\{a\,b^2\})"};
        QTest::newRow("negative thin spaces between integral signs")
            << R"(\int\!\!\int_D f\,dA)" << 18 << QStringList{R"(formula:\int\!\!\int_D f\,dA)"};
        QTest::newRow("medium and thick spaces")
            << R"(a\:b\;c^2)" << 3 << QStringList{R"(formula:a\:b\;c^2)"};
        QTest::newRow("norm bars")
            << R"(\|v\|^2 = v \cdot v)" << 18 << QStringList{R"(formula:\|v\|^2 = v \cdot v)"};
        QTest::newRow("characters that are markup on their own")
            << R"(\#A = 2^n \& \$5 \_)" << 2 << QStringList{R"(formula:\#A = 2^n \& \$5 \_)"};
        // Halving gives `\{` and `\}`, which must then survive like braces typed with one
        // backslash.
        QTest::newRow("doubled backslashes before a brace")
            << R"(\\{x^2\\})" << 2 << QStringList{R"(formula:\{x^2\})"};
        // Kept as two backslashes, this would be a line break followed by the letters "frac", so
        // before a command name the four are reduced to one.
        QTest::newRow("quadrupled backslashes before a command still give the command")
            << R"(\\\\frac{1}{2})" << 2 << QStringList{R"(formula:\frac{1}{2})"};
        // A run of underscores would be read as subscripts without a base. It becomes a ruled
        // space of half an em per underscore: four give 2em here, and two give 1em in "a blank
        // beside a subscript".
        QTest::newRow("blank in a formula line is an underline")
            << R"(x^2 + ____ = 0)" << 2
            << QStringList{R"(formula:x^2 + \underline{\hspace{2em}} = 0)"};
        // The underscores of a blank must not count as a formula token, or an ordinary sentence
        // would be set as mathematics.
        QTest::newRow("a blank alone makes no formula")
            << R"(The sum of the roots is ______.)" << 2
            << QStringList{"plain:The sum of the roots is ______."};
        // It is x_1 that makes this line a formula; the double underscore alone would not.
        QTest::newRow("a blank beside a subscript")
            << R"(a__b and x_1)" << 12
            << QStringList{R"(formula:a\underline{\hspace{1em}}b and x_1)"};

        // `\n` beginning a command of a formula line.
        QTest::newRow("not equal") << R"(Find r.\nr^2 \neq 1)" << 2
                                   << QStringList{"plain:Find r.", R"(formula:r^2 \neq 1)"};
        QTest::newRow("not in") << R"(x_1 \notin A)" << 2 << QStringList{R"(formula:x_1 \notin A)"};
        QTest::newRow("nabla at the start of the text")
            << R"(\nabla^2 \phi = 0)" << 18 << QStringList{R"(formula:\nabla^2 \phi = 0)"};
        // `\ne` is short enough to be a line break before a word beginning with e; the space in
        // front of it speaks for the command.
        QTest::newRow("short name after a space")
            << R"(x^2 \ne 0)" << 2 << QStringList{R"(formula:x^2 \ne 0)"};
        QTest::newRow("nu after a space")
            << R"(E_k = h \nu - \phi)" << 3 << QStringList{R"(formula:E_k = h \nu - \phi)"};
        QTest::newRow("nu after a brace") << R"(\lambda = \frac{c}{\nu})" << 3
                                          << QStringList{R"(formula:\lambda = \frac{c}{\nu})"};
        // The same `\nu` follows a letter here, so it is a line break and the u begins the next
        // line: "2as", then "u = 0".
        QTest::newRow("a next line beginning with u stays a line")
            << R"(v^2 = u^2 + 2as\nu = 0)" << 3
            << QStringList{"formula:v^2 = u^2 + 2as", "plain:u = 0"};
        QTest::newRow("sentence then a line beginning with u")
            << R"(Given\nu_1 = 3)" << 2 << QStringList{"plain:Given", "formula:u_1 = 3"};
        // The second `\n` directly follows another line break, so `\ne` is not taken as "not
        // equal" and e^{2x} keeps its e.
        QTest::newRow("empty line then a line beginning with e")
            << R"(Simplify\n\ne^{2x})" << 2
            << QStringList{"plain:Simplify", "plain:", "formula:e^{2x}"};
        // `\nless` is a LaTeX relation as well, but after the word "is" the text is cut and "less"
        // stays a word.
        QTest::newRow("a word after a formula line")
            << R"(x^2 is\nless than 4)" << 2 << QStringList{"formula:x^2 is", "plain:less than 4"};
        // Commands are kept together just where the line has a formula token, and `\alpha` is
        // none. The cut at `\n` therefore takes the n away and leaves "eq".
        QTest::newRow("no formula token: the line stays cut as typed")
            << R"(\alpha \neq \beta)" << 2 << QStringList{R"(plain:\alpha )", R"(plain:eq \beta)"};
        QTest::newRow("other subjects cut at every \\n")
            << R"(r^2 \neq 1)" << 5 << QStringList{"plain:r^2 ", "plain:eq 1"};
    }
    void formulaLines() {
        QFETCH(QString, text);
        QFETCH(int, subject);
        QFETCH(QStringList, expected);
        QCOMPARE(describe(QuestionText::processStringAndMarkdown(text, subject, Qt::black)),
                 expected);
    }

    // The caller's colour holds on the question screens; each challenge row expects white. The
    // other challenge values differ by kind: emphasis keeps the width offset of 70, while plain
    // and formula lines use 30.
    void looks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("subject");
        QTest::addColumn<bool>("challenge");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("weight");
        QTest::addColumn<qreal>("lineHeight");
        QTest::addColumn<int>("widthOffset");
        QTest::addColumn<int>("spaceAround");
        QTest::addColumn<QColor>("colour");
        const QColor caller("#123456");
        const QColor white(Qt::white);
        QTest::newRow("plain") << "text" << 5 << false << 16 << 500 << 1.8 << 70 << 0 << caller;
        QTest::newRow("emphasis") << "%%a%%" << 8 << false << 16 << 500 << 1.8 << 70 << 0 << caller;
        // Formulas differ from text in three ways: a heavier weight, a line height of 1.0 and
        // space around them, 16 here and 8 in the challenge.
        QTest::newRow("formula") << "x^2" << 2 << false << 16 << 600 << 1.0 << 70 << 16 << caller;
        QTest::newRow("challenge plain")
            << "text" << 5 << true << 16 << 500 << 1.8 << 30 << 0 << white;
        QTest::newRow("challenge emphasis")
            << "%%a%%" << 9 << true << 18 << 500 << 1.8 << 70 << 0 << white;
        QTest::newRow("challenge formula")
            << "x^2" << 3 << true << 18 << 600 << 1.0 << 30 << 8 << white;
    }
    void looks() {
        QFETCH(QString, text);
        QFETCH(int, subject);
        QFETCH(bool, challenge);
        const QList<DisplayLine> lines =
            challenge ? QuestionText::processWWTBAMStringAndMarkdown(text, subject)
                      : QuestionText::processStringAndMarkdown(text, subject, QColor("#123456"));
        // first() needs a line to be present, so this check has to come before it.
        QCOMPARE(lines.size(), 1);
        const DisplayLine& line = lines.first();
        // QTEST looks up the expected value by its column name, so each name must match one
        // declared in looks_data().
        QTEST(line.fontSize, "size");
        QTEST(line.fontWeight, "weight");
        QTEST(line.lineHeight, "lineHeight");
        QTEST(line.widthOffset, "widthOffset");
        QTEST(line.spaceAround, "spaceAround");
        QTEST(line.colour, "colour");
    }

    // Service text reaches rich text only escaped: its own tags and entities show as typed.
    void styledTextNeverCarriesServiceMarkup() {
        const QList<DisplayLine> lines = QuestionText::processStringAndMarkdown(
            "<b>x</b> & %%<i>y</i>%% @@&amp;@@", 8, Qt::black);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(
            lines.first().styledText(),
            "&lt;b&gt;x&lt;/b&gt; &amp; <u>&lt;i&gt;y&lt;/i&gt;</u><i>&amp;amp;</i> @@&amp;amp;@@");
    }

    void removeQuote_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("enclosed") << "\"abc\""
                                  << "abc";
        // Two characters are the shortest enclosed text and leave an empty string, while the
        // single quote of the next row stays.
        QTest::newRow("empty quotes") << "\"\""
                                      << "";
        QTest::newRow("lone quote") << "\""
                                    << "\"";
        QTest::newRow("only at the start") << "\"abc"
                                           << "\"abc";
        // Just the outermost pair goes, so quotes inside the text keep their places.
        QTest::newRow("inner quotes stay") << "\"a \"b\" c\""
                                           << "a \"b\" c";
    }
    void removeQuote() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(TextMarkup::removeQuote(text), expected);
    }

    // What QML reads: one row per line, the formula as an address of the formula provider that
    // carries the line's size and colour.
    void modelRows() {
        QuestionTextModel model;
        model.setSubjectId(2);
        model.setColor(QColor("#336699"));
        model.setText(R"(Find x.\nx^2 = 4)");
        QCOMPARE(model.rowCount(), 2);
        const QModelIndex formula = model.index(1);
        QCOMPARE(formula.data(QuestionTextModel::KindRole).toString(), "formula");
        const QString source = formula.data(QuestionTextModel::FormulaSourceRole).toString();
        // The address carries size 16, weight 600 and the colour with its alpha first, ff336699.
        // Just this beginning is compared, so the encoding of the formula after it is not fixed
        // here.
        QVERIFY2(source.startsWith("image://formula/16/600/ff336699/1/"), qPrintable(source));
        // A plain line must give an empty address, or a view would ask the provider for an image
        // of ordinary text.
        QVERIFY(model.index(0).data(QuestionTextModel::FormulaSourceRole).toString().isEmpty());

        // Switching the variant must restyle the rows already there without the text being set
        // again, and white then replaces the colour given by setColor.
        model.setChallenge(true);
        QCOMPARE(model.index(1).data(QuestionTextModel::ColorRole).value<QColor>(),
                 QColor(Qt::white));
        QCOMPARE(model.index(1).data(QuestionTextModel::FontSizeRole).toInt(), 18);
    }

    // Another text changes the rows in place: lines both texts have are updated, only the surplus
    // is inserted or removed, the model is never reset (a view keeps the items it made) and it
    // reads exactly as a model made for the new text.
    void newTextUpdatesRowsInPlace_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("removed");
        QTest::newRow("same count") << R"(Find x.\nx^2 = 4)"
                                    << R"(Find y.\ny^3 = 8)" << 0 << 0;
        QTest::newRow("more lines") << "One line."
                                    << R"(Find x.\nx^2 = 4\nThen y.)" << 2 << 0;
        QTest::newRow("fewer lines") << R"(Find x.\nx^2 = 4\nThen y.)"
                                     << "One line." << 0 << 2;
        // The single row stays and changes from formula to plain, so neither an insertion nor a
        // removal is expected.
        QTest::newRow("kind changes") << R"(x^2 = 4)"
                                      << "Plain words." << 0 << 0;
        // An empty text still shows one (empty) line.
        QTest::newRow("emptied") << R"(Find x.\nx^2 = 4\nThen y.)"
                                 << "" << 0 << 2;
    }
    void newTextUpdatesRowsInPlace() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, inserted);
        QFETCH(int, removed);
        QuestionTextModel model;
        model.setSubjectId(2);
        model.setText(before);
        // The tester and the spies are attached after the first text, so they see just the change
        // to the second one. The tester checks that the model's signals and its contents agree
        // throughout.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removes(&model, &QAbstractItemModel::rowsRemoved);
        model.setText(after);
        QCOMPARE(resets.size(), 0);
        // Arguments 1 and 2 of the signal are the first and last row, both included: rows 1 to 2
        // count as two. Just the first signal is measured, so the surplus is expected in one
        // range.
        QCOMPARE(inserts.isEmpty() ? 0 : inserts[0][2].toInt() - inserts[0][1].toInt() + 1,
                 inserted);
        QCOMPARE(removes.isEmpty() ? 0 : removes[0][2].toInt() - removes[0][1].toInt() + 1,
                 removed);

        // A model that never held the old text serves as the reference, which exposes anything
        // left over from it.
        QuestionTextModel fresh;
        fresh.setSubjectId(2);
        fresh.setText(after);
        QCOMPARE(model.rowCount(), fresh.rowCount());
        QCOMPARE(model.count(), fresh.count());
        // Taking the roles from the model itself means that a role added later is compared too. In
        // "kind changes", for example, a formula address kept from the old line would fail here.
        const QList<int> roles = fresh.roleNames().keys();
        for (int row = 0; row < fresh.rowCount(); ++row) {
            for (int role : roles)
                QCOMPARE(model.index(row).data(role), fresh.index(row).data(role));
        }
    }
};

// This main function creates a QCoreApplication, so the tests run without a display; the colours
// used here are plain values that need no GUI application.
QTEST_GUILESS_MAIN(QuestionTextTest)
#include "test_question_text.moc"
