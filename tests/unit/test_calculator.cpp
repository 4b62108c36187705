// The session's calculator, key by key as a candidate presses them.
#include "screens/session/calculator.h"

#include <QTest>

class CalculatorTest : public QObject {
    Q_OBJECT

private slots:
    void keys_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("display");
        // Each word between spaces is one key press, so "M+" arrives as a single key and the
        // digits of a number must be written apart.
        auto row = [](const char* name, const QString& keys, const QString& display) {
            QTest::newRow(name) << keys.split(QLatin1Char(' ')) << display;
        };
        row("digits and point", "1 2 . 5 . 0", "12.50");
        row("leading zero replaced", "0 0 7", "7");
        // Each operation works on the result so far: 2 + 3 gives 5, and 5 × 4 gives 20, where the
        // usual precedence would give 14.
        row("left to right, no precedence", "2 + 3 × 4 =", "20");
        row("running result after each operation", "2 + 3 ×", "5");
        row("second operation replaces the first", "9 + × 3 =", "27");
        row("subtraction below zero", "3 − 8 =", "-5");
        row("ascii operators", "8 / 2 * 3 - 1 =", "11");
        // In binary doubles 0.1 + 0.2 comes to 0.30000000000000004, so the display must round
        // before it shows a result.
        row("decimal fractions without binary noise", "0 . 1 + 0 . 2 =", "0.3");
        row("division", "1 ÷ 8 =", "0.125");
        row("division by zero", "5 ÷ 0 =", "Error");
        row("error holds until clear", "5 ÷ 0 = + 3 =", "Error");
        row("clear after error", "5 ÷ 0 = C 4 =", "4");
        row("square root", "1 4 4 √", "12");
        row("square root as an operand", "9 + 1 6 √ =", "13");
        row("root of a negative number", "0 − 4 = √", "Error");
        row("percent alone", "5 0 %", "0.5");
        // After + or −, a percentage is a share of the running value: 10% of 200 is 20, giving
        // 220. After × it is a plain fraction, so 200 × 0.1 gives 20.
        row("percent of the running value added", "2 0 0 + 1 0 % =", "220");
        row("percent taken off", "2 0 0 − 2 5 % =", "150");
        row("percent as a factor", "2 0 0 × 1 0 % =", "20");
        row("equals repeats nothing", "7 = =", "7");
        // With no second number typed, the shown 5 serves as both operands, giving 5 + 5.
        row("operation then equals uses the number shown", "5 + =", "10");
        row("backspace", "1 2 3 ⌫", "12");
        row("backspace to nothing", "4 ⌫ ⌫", "0");
        row("backspace leaves a result alone", "2 + 3 = ⌫", "5");
        // C clears the entry but not the memory, so 6 and then 4 add up to 10.
        row("memory add and recall", "6 M+ C 4 M+ C MR", "10");
        row("memory subtract", "6 M+ 2 M− MR", "4");
        row("memory recall as an operand", "3 M+ C 1 0 + MR =", "13");
        row("memory clear", "6 M+ MC MR", "0");
        row("new number after a result", "2 + 2 = 7", "7");
        // Seventeen digits are pressed and the last two are dropped, without an error or rounding.
        row("fifteen digits at most", "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7", "123456789012345");
        row("unknown keys ignored", "4 x? 2", "42");
    }
    void keys() {
        QFETCH(QStringList, keys);
        QFETCH(QString, display);
        // Each row gets a fresh calculator, so no memory or error state carries over from the row
        // before.
        Calculator calculator;
        for (const QString& key : keys)
            calculator.press(key);
        QCOMPARE(calculator.display(), display);
    }

    void memoryFlag() {
        Calculator calculator;
        QVERIFY(!calculator.memoryHeld());
        calculator.press("5");
        calculator.press("M+");
        QVERIFY(calculator.memoryHeld());
        calculator.press("MC");
        QVERIFY(!calculator.memoryHeld());
    }

    void keyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digit") << int(Qt::Key_7) << "7"
                               << "7";
        QTest::newRow("plus") << int(Qt::Key_Plus) << "+"
                              << "+";
        QTest::newRow("star") << int(Qt::Key_Asterisk) << "*"
                              << "*";
        // Return and keypad Enter both arrive with a carriage return as their text, so only the
        // mapping makes them "=".
        QTest::newRow("enter") << int(Qt::Key_Return) << "\r"
                               << "=";
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << "\r"
                                      << "=";
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b"
                                   << "⌫";
        QTest::newRow("delete clears") << int(Qt::Key_Delete) << ""
                                       << "C";
        // An empty result means that the calculator has no key for this press, as with Escape
        // below, even though both presses carry text.
        QTest::newRow("letter") << int(Qt::Key_A) << "a"
                                << "";
        QTest::newRow("escape") << int(Qt::Key_Escape) << "\x1b"
                                << "";
    }
    void keyboard() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Calculator::keyFor(key, text), expected);
    }
};

QTEST_GUILESS_MAIN(CalculatorTest)
#include "test_calculator.moc"
