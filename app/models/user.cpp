/*
 * Converts an account between the service's JSON and the local users row, and gives access to its
 * subject choices by slot number. The four conversions loop over one shared field table, which
 * pairs each key with a member and its type, so the forms can't drift apart. Null values are
 * carried through as null in both directions. The password is sealed and opened in the local form
 * alone; the service form carries it as held.
 */
#include "models/user.h"

#include "helpers/logging.h"
#include "helpers/secrets/sealed_text.h"
#include "helpers/secrets/sealing_error.h"

#include <QJsonValue>
#include <array>
#include <stdexcept>

// Ties a key to the member that holds it. `integer` decides whether the value is kept as qint64 or
// as QString, and which JSON type fromJson accepts.
struct User::Field {
    const char* key;
    QVariant User::*member;
    bool integer;
};

const QList<User::Field>& User::fields() {
    // A new field needs its line here to take part in any conversion. The position sets its place
    // in the service form, and the key doubles as the local column name, except for id.
    static const QList<Field> all = {
        {"id", &User::m_id, true},
        {"username", &User::m_username, false},
        {"name", &User::m_name, false},
        {"email", &User::m_email, false},
        {"status", &User::m_status, true},
        {"subject_id_one", &User::m_subjectIdOne, true},
        {"subject_id_two", &User::m_subjectIdTwo, true},
        {"subject_id_three", &User::m_subjectIdThree, true},
        {"can_review", &User::m_canReview, true},
        {"sub_waec_one", &User::m_subWaecOne, true},
        {"sub_waec_two", &User::m_subWaecTwo, true},
        {"sub_waec_three", &User::m_subWaecThree, true},
        {"sub_waec_four", &User::m_subWaecFour, true},
        {"sub_waec_five", &User::m_subWaecFive, true},
        {"sub_waec_six", &User::m_subWaecSix, true},
        {"sub_waec_seven", &User::m_subWaecSeven, true},
        {"sub_waec_eight", &User::m_subWaecEight, true},
        {"fcm_token", &User::m_fcmToken, false},
        {"password", &User::m_password, false},
        {"created_at", &User::m_createdAt, false},
        {"updated_at", &User::m_updatedAt, false},
    };
    return all;
}

namespace {

const QString kPassword = QStringLiteral("password");

// Strict about types: a number sent as the text "5" throws for an integer field, and so does true.
// A missing key arrives as undefined and becomes null, the same as an explicit null. A number with
// a fraction is cut toward zero, 2.9 to 2.
QVariant fromJsonValue(const QJsonValue& value, bool integer, const char* key) {
    if (value.isNull() || value.isUndefined())
        return {};
    if (integer && value.isDouble())
        return QVariant(qint64(value.toDouble()));
    if (!integer && value.isString())
        return value.toString();
    throw std::invalid_argument(std::string("User: unexpected value for ") + key);
}

// Null is written out as JSON null, so the key stays in the output even when the field has no
// value.
QJsonValue toJsonValue(const QVariant& value, bool integer) {
    if (!value.isValid() || value.isNull())
        return QJsonValue::Null;
    return integer ? QJsonValue(value.toLongLong()) : QJsonValue(value.toString());
}

// A local column as the record holds it: integers as qint64, texts as QString.
QVariant fromColumn(const QVariant& value, bool integer) {
    // Unlike fromJsonValue this converts instead of throwing: the text "12" becomes 12 in an
    // integer field, and text that is no number becomes 0.
    if (!value.isValid() || value.isNull())
        return {};
    return integer ? QVariant(value.toLongLong()) : QVariant(value.toString());
}

// Keeps "no value" apart from a stored 0, which a plain toLongLong would merge.
std::optional<qint64> optionalInteger(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toLongLong();
}

} // namespace

User User::fromJson(const QJsonObject& json) {
    User user;
    for (const Field& field : fields()) {
        const QString key = QString::fromLatin1(field.key);
        user.*field.member = fromJsonValue(json.value(key), field.integer, field.key);
    }
    return user;
}

OrderedJson User::toJson() const {
    OrderedJson json;
    for (const Field& field : fields())
        json.insert(QString::fromLatin1(field.key),
                    toJsonValue(this->*field.member, field.integer));
    return json;
}

User User::localFromJson(const Row& row) {
    User user;
    for (const Field& field : fields()) {
        const QString key = QString::fromLatin1(field.key);
        const QString column = key == QLatin1String("id") ? QStringLiteral("sid") : key;
        user.*field.member = fromColumn(row.value(column), field.integer);
    }
    // Until here m_password holds the sealed text just copied from the row, so opening has to
    // follow the loop. Only a SealingError is absorbed; other exceptions reach the caller.
    if (user.hasPassword()) {
        try {
            user.m_password = SealedText::open(user.m_password.toString());
        } catch (const SealingError& error) {
            // Sealed under a key this machine no longer has: the row can no longer sign anyone
            // in offline, but the rest of it is still good.
            Log::debug(QString::fromUtf8(error.what()), QStringLiteral("User - localFromJson"));
            user.m_password = QVariant();
        }
    }
    return user;
}

Row User::localToJson() const {
    Row row;
    for (const Field& field : fields()) {
        const QString key = QString::fromLatin1(field.key);
        const QString column = key == QLatin1String("id") ? QStringLiteral("sid") : key;
        const QVariant& value = this->*field.member;
        // Null fields are inserted too, so the row names every column of the field table.
        row.insert(column, value.isValid() && !value.isNull() ? value : QVariant());
    }
    // The loop has already put the readable password into the row; this insert replaces it under
    // the same key. It must stay after the loop, or the sealed text would be overwritten by the
    // readable one.
    if (hasPassword())
        row.insert(kPassword, SealedText::seal(password()));
    return row;
}

std::optional<qint64> User::id() const {
    return optionalInteger(m_id);
}
std::optional<qint64> User::status() const {
    return optionalInteger(m_status);
}

// The arrays are static because the returned span only points into them. Their order defines the
// slot numbers: index 0 is slot 1.
std::span<QVariant User::*const> User::subjectSlots(bool waec) {
    static const std::array<QVariant User::*, kUtmeSlots> utme = {
        &User::m_subjectIdOne, &User::m_subjectIdTwo, &User::m_subjectIdThree};
    static const std::array<QVariant User::*, kWaecSlots> waecSlots = {
        &User::m_subWaecOne,  &User::m_subWaecTwo, &User::m_subWaecThree, &User::m_subWaecFour,
        &User::m_subWaecFive, &User::m_subWaecSix, &User::m_subWaecSeven, &User::m_subWaecEight};
    if (waec)
        return waecSlots;
    return utme;
}

// Slots count from 1, so WAEC slot 8 reads columns[7]. Slot 4 is valid for WAEC but gives null for
// UTME, which has three.
QVariant User::subject(bool waec, int slot) const {
    const auto columns = subjectSlots(waec);
    return slot >= 1 && slot <= int(columns.size()) ? this->*columns[slot - 1] : QVariant();
}

bool User::setSubject(bool waec, int slot, const QVariant& subjectId) {
    const auto columns = subjectSlots(waec);
    if (slot < 1 || slot > int(columns.size()))
        return false;
    // fromColumn keeps the qint64 rule, so "7" is held as 7. A null subjectId clears the slot and
    // still counts as written.
    this->*columns[slot - 1] = fromColumn(subjectId, true);
    return true;
}
