#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// The field rules of the sign-in, registration and password forms, as one table. A form checks
// its fields when its main button is pressed; each failing field shows the message of its first
// failing rule.
class FieldRules {
public:
    enum class Check {
        Pattern,   // the text matches `pattern` from start to end
        NotEmpty,  // the text is not empty
        MinLength, // at least `length` UTF-16 units
        Digits,    // only the digits 0 to 9
        Equals     // equal to the text of the field `other` at that moment
    };
    struct Rule {
        Rule(Check check, const QString& message, const QString& pattern = {}, int length = 0,
             const QString& other = {})
            : check(check), message(message), pattern(pattern), length(length), other(other) {}
        Check check;
        QString message;
        QString pattern;
        int length;
        QString other;
    };
    struct Field {
        QString form;
        QString name;
        bool trimmedCheck; // the rules see the trimmed text
        bool trimmedSave;  // the saved value is the trimmed text
        QList<Rule> rules;
    };

    static const QString& emailPattern();
    static const QList<Field>& table();
    static QStringList fields(const QString& form);

    // The message of the first failing rule of one field, or an empty text.
    static QString check(const QString& form, const QString& field, const QVariantMap& values);
    // Every failing field of a form with its message; empty when the form may be submitted.
    static QVariantMap checkAll(const QString& form, const QVariantMap& values);
    // The values a submission keeps: some fields trimmed, the others as typed.
    static QVariantMap saved(const QString& form, const QVariantMap& values);
};
