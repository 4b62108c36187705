// Question tables: which `q_table` values make a table, the text of every cell, and how the
// columns share the width.
#include "render/question_table.h"

#include <QTest>

using Rows = QuestionTable::Rows;

class QuestionTableTest : public QObject {
    Q_OBJECT

private slots:
    // A false in "shown" stands for an absent result; the rows column is then not compared.
    void tables_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<Rows>("rows");
        QTest::newRow("two rows of two strings")
            << R"([["Metal","Density"],["Iron","7.87"]])" << true
            << Rows{{"Metal", "Density"}, {"Iron", "7.87"}};
        // Numbers are written out from their value, not copied as typed: 1e3 becomes "1000".
        QTest::newRow("numbers in their usual decimal form")
            << "[[1, 2.5, -3, 1e3, 0.1]]" << true << Rows{{"1", "2.5", "-3", "1000", "0.1"}};
        // Nested lists and objects become compact JSON, and null becomes the word "null" rather
        // than an empty cell.
        QTest::newRow("other values by their string form")
            << R"([[true, null, [1,"a"], {"k":2}]])" << true
            << Rows{{"true", "null", R"([1,"a"])", R"({"k":2})"}};
        // The cells hold UTF-8 bytes one per character, as question texts do.
        QTest::newRow("cells re-read as UTF-8")
            << R"([["caf\u00c3\u00a9", "\u00e2\u0082\u00a6500"]])" << true
            << Rows{{QString::fromUtf8("café"), QString::fromUtf8("₦500")}};
        // As bytes this is E9 74 E9. E9 opens a three-byte sequence and 74 cannot continue it, so
        // the re-reading fails and the cell keeps its characters.
        QTest::newRow("a cell that is not UTF-8 stays")
            << R"([["\u00e9t\u00e9"]])" << true << Rows{{QString::fromUtf8("été")}};
        QTest::newRow("rows of different lengths")
            << R"([["a","b"],["c"]])" << true << Rows{{"a", "b"}, {"c"}};
        // An empty array has no element that is not a row, so it counts as a table with no rows,
        // unlike the empty value below.
        QTest::newRow("empty array") << "[]" << true << Rows{};
        QTest::newRow("empty value") << "" << false << Rows{};
        QTest::newRow("not JSON") << "[[1,2]" << false << Rows{};
        QTest::newRow("an object") << R"({"rows":[]})" << false << Rows{};
        QTest::newRow("array of numbers") << "[1,2]" << false << Rows{};
        // A single element that is not an array refuses the whole value; the good rows are not
        // kept.
        QTest::newRow("one row not an array") << R"([["a"],"b"])" << false << Rows{};
    }
    void tables() {
        QFETCH(QString, json);
        QFETCH(bool, shown);
        QFETCH(Rows, rows);
        const std::optional<Rows> table = QuestionTable::processJsonTable(json);
        QCOMPARE(table.has_value(), shown);
        if (table)
            QCOMPARE(*table, rows);
    }

    // Needs are the widths that the longest words demand; the result starts from equal shares and
    // departs from them where a need is larger.
    void widths_data() {
        QTest::addColumn<QList<qreal>>("needs");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<QList<qreal>>("widths");
        // The equal share is 300 / 3 = 100, which covers even the need of 90.
        QTest::newRow("every word fits: equal columns")
            << QList<qreal>{30, 60, 90} << 300.0 << QList<qreal>{100, 100, 100};
        // Whole pixels; the one rounding down leaves goes to the first column.
        QTest::newRow("a long heading word widens its column only")
            << QList<qreal>{96, 20, 20, 20, 20, 20} << 312.0
            << QList<qreal>{97, 43, 43, 43, 43, 43};
        // Widening the first column leaves the second too little: it is widened too.
        QTest::newRow("widened in a second round")
            << QList<qreal>{140, 70, 10} << 270.0 << QList<qreal>{140, 70, 60};
        // The share is 150, so the second column is fixed at its 200 and the first gets the
        // remaining 100, exactly its need.
        QTest::newRow("words that need exactly the width")
            << QList<qreal>{100, 200} << 300.0 << QList<qreal>{100, 200};
        // The needs add up to 410, more than 300, so no division can satisfy them and the shares
        // stay equal.
        QTest::newRow("words wider than the table: equal columns")
            << QList<qreal>{200, 200, 10} << 300.0 << QList<qreal>{100, 100, 100};
        // Each share of 100.5 becomes 100. Of the 1.5 left over, one whole pixel goes to the first
        // column and the half is dropped.
        QTest::newRow("pixels left by rounding down")
            << QList<qreal>{10, 10, 10} << 301.5 << QList<qreal>{101, 100, 100};
        // With no columns the result is empty, and there must be no division by their number.
        QTest::newRow("no column") << QList<qreal>{} << 300.0 << QList<qreal>{};
    }
    void widths() {
        QFETCH(QList<qreal>, needs);
        QFETCH(qreal, width);
        QFETCH(QList<qreal>, widths);
        const QList<qreal> found = QuestionTable::columnWidths(needs, width);
        // The sizes are compared first because the loop indexes both lists by the positions of
        // one.
        QCOMPARE(found.size(), widths.size());
        for (qsizetype i = 0; i < found.size(); ++i)
            QCOMPARE(found[i], widths[i]);
    }

    // QML gets a rectangular grid: short rows padded, nothing at all for an empty table.
    void modelPadsShortRows() {
        QuestionTableModel model;
        model.setJson(R"([["a","b","c"],["d"]])");
        QVERIFY(model.hasTable());
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 3);
        // Cells come row by row, each row as wide as the longest: two rows of three, with the
        // second filled up by two empty strings.
        QCOMPARE(model.cells(), (QStringList{"a", "b", "c", "d", "", ""}));
        // There is one row here but no column, so processJsonTable's idea of a table is not enough
        // for the model to show one.
        model.setJson("[[]]");
        QVERIFY(!model.hasTable());
        model.setJson("broken");
        QVERIFY(!model.hasTable());
        QCOMPARE(model.cells(), QStringList{});
    }
};

QTEST_GUILESS_MAIN(QuestionTableTest)
#include "test_question_table.moc"
