#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The basic calculator of the computer-based test, as on a pocket calculator: operations run
// left to right as they are entered (2 + 3 × 4 = 20), √ and % act on the number shown, and one
// memory (MC, MR, M+, M−). A division by zero or the root of a negative number shows "Error"
// until C.
class Calculator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString display READ display NOTIFY changed)
    Q_PROPERTY(bool memoryHeld READ memoryHeld NOTIFY changed)

public:
    using QObject::QObject;

    QString display() const { return m_display; }
    bool memoryHeld() const { return m_memory != 0; }

    // One key: "0"–"9", ".", "+", "−", "×", "÷", "=", "√", "%", "C" (all clear), "⌫" (last
    // digit), "MC", "MR", "M+", "M−". ASCII "-", "*", "/" work as well. Unknown keys do nothing.
    Q_INVOKABLE void press(const QString& key);
    // The key for a key press of the keyboard, or "" when it has none.
    Q_INVOKABLE static QString keyFor(int key, const QString& text);

signals:
    void changed();

private:
    double shown() const;
    void showNumber(double value);
    void applyPending(double operand);
    void digit(const QString& key);
    void operation(QChar op);

    QString m_display = QStringLiteral("0");
    std::optional<double> m_accumulator;
    QChar m_pending;
    bool m_fresh = true;       // the next digit starts a new number
    bool m_hasOperand = false; // the number shown is still to be used by the pending operation
    bool m_error = false;
    double m_memory = 0;
};
