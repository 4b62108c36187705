#include "screens/session/calculator.h"

#include <QLocale>
#include <cmath>

namespace {

const QChar kMinus(0x2212);
const QChar kTimes(0x00D7);
const QChar kDivide(0x00F7);

QChar normalised(const QString& key) {
    if (key == QLatin1String("-") || key == QString(kMinus))
        return kMinus;
    if (key == QLatin1String("*") || key == QString(kTimes) || key == QLatin1String("x"))
        return kTimes;
    if (key == QLatin1String("/") || key == QString(kDivide))
        return kDivide;
    if (key == QLatin1String("+"))
        return QLatin1Char('+');
    return {};
}

} // namespace

double Calculator::shown() const {
    return m_display.toDouble();
}

void Calculator::showNumber(double value) {
    if (!std::isfinite(value)) {
        m_error = true;
        m_display = QStringLiteral("Error");
        return;
    }
    // Twelve significant digits hide the binary rounding of decimal fractions (0.1 + 0.2).
    QString text = QString::number(value, 'g', 12);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    m_display = text;
}

void Calculator::applyPending(double operand) {
    if (!m_accumulator || m_pending.isNull()) {
        m_accumulator = operand;
        return;
    }
    double result = *m_accumulator;
    if (m_pending == QLatin1Char('+'))
        result += operand;
    else if (m_pending == kMinus)
        result -= operand;
    else if (m_pending == kTimes)
        result *= operand;
    else if (m_pending == kDivide)
        result = operand == 0 ? NAN : result / operand;
    m_accumulator = result;
}

void Calculator::digit(const QString& key) {
    if (m_fresh) {
        m_display = key == QLatin1String(".") ? QStringLiteral("0.") : key;
        m_fresh = false;
        return;
    }
    if (key == QLatin1String(".") && m_display.contains(QLatin1Char('.')))
        return;
    if (m_display.size() >= 15)
        return;
    if (m_display == QLatin1String("0") && key != QLatin1String("."))
        m_display = key;
    else
        m_display += key;
}

void Calculator::operation(QChar op) {
    // Two operation keys in a row: the second replaces the first.
    if (m_hasOperand || !m_accumulator)
        applyPending(shown());
    m_pending = op;
    showNumber(*m_accumulator);
    m_fresh = true;
    m_hasOperand = false;
}

void Calculator::press(const QString& key) {
    if (key == QLatin1String("C")) {
        m_display = QStringLiteral("0");
        m_accumulator.reset();
        m_pending = QChar();
        m_fresh = true;
        m_hasOperand = false;
        m_error = false;
        emit changed();
        return;
    }
    if (m_error)
        return;
    if (key.size() == 1 && (key.at(0).isDigit() || key == QLatin1String("."))) {
        digit(key);
        m_hasOperand = true;
    } else if (const QChar op = normalised(key); !op.isNull()) {
        operation(op);
    } else if (key == QLatin1String("=")) {
        applyPending(shown());
        showNumber(*m_accumulator);
        m_accumulator.reset();
        m_pending = QChar();
        m_fresh = true;
        m_hasOperand = false;
    } else if (key == QStringLiteral("√")) {
        const double value = shown();
        showNumber(value < 0 ? NAN : std::sqrt(value));
        m_fresh = true;
        m_hasOperand = true;
    } else if (key == QLatin1String("%")) {
        // 200 + 10 % → 200 + 20; 200 × 10 % → 200 × 0.1; 10 % alone → 0.1.
        const double value = shown();
        const bool addsPart =
            m_accumulator && (m_pending == QLatin1Char('+') || m_pending == kMinus);
        showNumber(addsPart ? *m_accumulator * value / 100 : value / 100);
        m_fresh = true;
        m_hasOperand = true;
    } else if (key == QStringLiteral("⌫")) {
        if (!m_fresh) {
            m_display.chop(1);
            if (m_display.isEmpty() || m_display == QLatin1String("-"))
                m_display = QStringLiteral("0");
        }
    } else if (key == QLatin1String("MC")) {
        m_memory = 0;
    } else if (key == QLatin1String("MR")) {
        showNumber(m_memory);
        m_fresh = true;
        m_hasOperand = true;
    } else if (key == QLatin1String("M+") || key == QStringLiteral("M−") ||
               key == QLatin1String("M-")) {
        m_memory += key == QLatin1String("M+") ? shown() : -shown();
        m_fresh = true;
    } else {
        return;
    }
    emit changed();
}

QString Calculator::keyFor(int key, const QString& text) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Equal:
        return QStringLiteral("=");
    case Qt::Key_Backspace:
        return QStringLiteral("⌫");
    case Qt::Key_Delete:
        return QStringLiteral("C");
    }
    if (text.size() == 1 && (text.at(0).isDigit() || QStringLiteral(".+-*/%").contains(text)))
        return text;
    return {};
}
