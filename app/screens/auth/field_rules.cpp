/*
 * Checks the typed values of a form against one static table and picks out the values a submission
 * keeps. checkAll walks the rows of a form in table order and calls check for each, which runs
 * that field's rules and stops at the first failure; saved walks the same rows but applies the
 * other trim flag. The table and the compiled patterns are built on first use and then reused.
 * Form and field names are plain text keys: a name without a row gives no error and no saved
 * value.
 */
#include "screens/auth/field_rules.h"

#include <QHash>
#include <QRegularExpression>

namespace {

using C = FieldRules::Check;

const QString kEmailMessage = QStringLiteral("Enter valid email address");

// The one e-mail rule behind login, registration and forgotPassword, so an address accepted by one
// of them passes the others too.
FieldRules::Rule email() {
    return {C::Pattern, kEmailMessage, FieldRules::emailPattern()};
}

// Compiles a pattern the first time it is asked for and keeps it under its own text, so later
// checks only pay for the match.
bool matchesWhole(const QString& pattern, const QString& text) {
    // Anchoring with \A and \z keeps a final line break from matching before `$`.
    static QHash<QString, QRegularExpression> compiled;
    auto it = compiled.find(pattern);
    if (it == compiled.end()) {
        // The Unicode option widens classes such as \s, so the e-mail pattern also refuses a
        // no-break space inside an address. Explicit ranges like a-z stay ASCII.
        it = compiled.insert(pattern,
                             QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                                QRegularExpression::UseUnicodePropertiesOption));
    }
    return it->match(text).hasMatch();
}

// Expects `text` already trimmed where the field asks for it; `values` holds the other fields
// exactly as typed.
bool passes(const FieldRules::Rule& rule, const QString& text, const QVariantMap& values) {
    switch (rule.check) {
    case C::Pattern:
        return matchesWhole(rule.pattern, text);
    case C::NotEmpty:
        return !text.isEmpty();
    case C::MinLength:
        return text.size() >= rule.length;
    case C::Digits:
        // An empty text passes here, because there is no character to refuse. The reset code
        // relies on its MinLength rule standing first to catch that.
        return std::all_of(text.begin(), text.end(),
                           [](QChar c) { return c >= u'0' && c <= u'9'; });
    // Compares with the other field untrimmed, which suits the password fields since they are not
    // trimmed either. Two empty fields count as equal, so emptiness has to be refused by another
    // rule.
    case C::Equals:
        return text == values.value(rule.other).toString();
    }
    return false;
}

// The pointer leads into the static table, so it stays valid after the call. Null means that the
// form has no such field.
const FieldRules::Field* find(const QString& form, const QString& field) {
    for (const FieldRules::Field& entry : FieldRules::table()) {
        if (entry.form == form && entry.name == field)
            return &entry;
    }
    return nullptr;
}

} // namespace

const QString& FieldRules::emailPattern() {
    static const QString pattern = QStringLiteral(
        R"(^(([^<>()[\]\\.,;:\s@\"]+(\.[^<>()[\]\\.,;:\s@\"]+)*)|(\".+\"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)");
    return pattern;
}

// Rule order decides which message shows. In registration with password "abcd", an empty
// confirmPassword gives "Enter password" and "abc" gives "Password does not match"; "abcd" matches
// and then fails the length of 8.
const QList<FieldRules::Field>& FieldRules::table() {
    const QString enterPassword = QStringLiteral("Enter password");
    const QString notLessThan8 = QStringLiteral("Password must not be less than 8 characters");
    const QString tooShort = QStringLiteral("Password is too short");
    const QString noMatch = QStringLiteral("Password does not match");
    static const QList<Field> rules = {
        {"login", "email", true, true, {email()}},
        {"login", "password", false, false, {{C::NotEmpty, enterPassword}}},

        {"registration",
         "name",
         true,
         true,
         {{C::Pattern, "Only letters are accepted for full name", "^[a-zA-Z ]+$"}}},
        {"registration",
         "username",
         true,
         true,
         {{C::Pattern, "Only letters and _ are accepted for username", "^[a-zA-Z0-9_]+$"}}},
        {"registration", "email", true, true, {email()}},
        {"registration",
         "password",
         false,
         false,
         {{C::NotEmpty, enterPassword}, {C::MinLength, notLessThan8, {}, 8}}},
        {"registration",
         "confirmPassword",
         false,
         false,
         {{C::NotEmpty, enterPassword},
          {C::Equals, noMatch, {}, 0, "password"},
          {C::MinLength, notLessThan8, {}, 8}}},

        // Trimmed as on Login: an address pasted with a space around it is still the address.
        {"forgotPassword", "email", true, true, {email()}},

        // The code travels as an integer, so anything but digits is refused before sending.
        {"resetPassword",
         "code",
         false,
         false,
         {{C::MinLength, "Enter valid reset code", {}, 6}, {C::Digits, "Enter valid reset code"}}},
        {"resetPassword", "password", false, false, {{C::MinLength, tooShort, {}, 8}}},
        {"resetPassword",
         "confirmPassword",
         false,
         false,
         {{C::Equals, noMatch, {}, 0, "password"}}},

        {"updatePassword",
         "current",
         false,
         false,
         {{C::NotEmpty, "Current password cannot be empty"}}},
        {"updatePassword", "password", false, false, {{C::MinLength, tooShort, {}, 8}}},
        {"updatePassword",
         "confirmPassword",
         false,
         false,
         {{C::Equals, noMatch, {}, 0, "password"}}},
    };
    return rules;
}

QStringList FieldRules::fields(const QString& form) {
    QStringList names;
    for (const Field& field : table()) {
        if (field.form == form)
            names << field.name;
    }
    return names;
}

QString FieldRules::check(const QString& form, const QString& field, const QVariantMap& values) {
    const Field* entry = find(form, field);
    if (!entry)
        return {};
    // A value that was never set reads as empty text, so an untouched required field fails like an
    // emptied one.
    QString text = values.value(field).toString();
    if (entry->trimmedCheck)
        text = text.trimmed();
    for (const Rule& rule : entry->rules) {
        if (!passes(rule, text, values))
            return rule.message;
    }
    return {};
}

QVariantMap FieldRules::checkAll(const QString& form, const QVariantMap& values) {
    QVariantMap errors;
    for (const QString& field : fields(form)) {
        const QString message = check(form, field, values);
        // Passing fields get no entry at all, which is what lets an empty map mean that the form
        // passed.
        if (!message.isEmpty())
            errors.insert(field, message);
    }
    return errors;
}

QVariantMap FieldRules::saved(const QString& form, const QVariantMap& values) {
    QVariantMap kept;
    for (const Field& field : table()) {
        if (field.form != form)
            continue;
        const QString text = values.value(field.name).toString();
        kept.insert(field.name, field.trimmedSave ? text.trimmed() : text);
    }
    return kept;
}
