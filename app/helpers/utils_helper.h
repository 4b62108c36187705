#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <QUrl>
#include <stdexcept>

// A stored text that cannot be turned back (or a text that cannot be stored): wrong key, a key
// that is empty or missing, hexadecimal digits that are odd in number or not digits at all.
// The message says which, in a sentence a log reader understands.
class ScrambleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Static helpers shared by the records and the screens. The definitions live by concern:
// utils_helper.cpp (addresses), text/greeting.cpp, text/time_ago.cpp, secrets/scrambling.cpp.
class UtilsHelper {
public:
    // https://<service host><path>; `path` begins "/api/" and carries no query.
    static QUrl kHTTP(const QString& path);

    // "Good Morning" before 12:00, "Good Evening" from 17:00, "Good Afternoon" between, by the
    // local hour of Clock::now().
    static QString greeting();
    static QString greetingAt(const QTime& time);
    // The long date with weekday, English (United States): "Monday, December 14, 2026".
    static QString longDate(const QDate& date);
    // The first word of a person's name, or an empty text.
    static QString firstName(const QString& name);

    // "3 hours ago", "5 seconds ago": how long before `now` the time at the start of `text` was
    // (yyyy-MM-dd HH:mm at fixed positions, read as UTC; seconds are not read). Empty when the
    // text does not begin with such a time. Defined in time_ago.cpp.
    static QString timeAgo(const QString& text,
                           const QDateTime& now = QDateTime::currentDateTimeUtc());

    // XORs `text` with the UTF-8 bytes of `key`. Encrypting takes the text's UTF-8 bytes and
    // answers lowercase hexadecimal; decrypting takes that hexadecimal and answers the text.
    // The key repeats every key.size() bytes (its length in UTF-16 code units, not in bytes),
    // which the banks already stored on users' machines depend on.
    // Defined in secrets/scrambling.cpp, as the hexadecimal helpers below.
    static QString xorEncryptDecrypt(const QString& text, const QString& key, bool encrypt);
    // Decrypting straight from the stored hexadecimal's bytes (ASCII), as read from the database.
    static QString xorDecryptHex(QByteArrayView hex, const QString& key);

    // A new time-based (version 1) UUID in its 36-character text form: the score identifier of a
    // session scored on this device. Defined in score_id.cpp.
    static QString getID();

    // Whether a value occurs twice (fewer distinct values than entries). Defined in
    // screens/challenge/challenge_subject_rules.cpp.
    static bool hasDuplicates(const QList<qint64>& values);

    static QString bytesToHexString(const QByteArray& bytes);
    // 0 to 15 for a hexadecimal digit of either case, -1 for anything else.
    static int hexDigitValue(QChar c);
    // Pairs of hexadecimal digits from the start, either case. Throws ScrambleError.
    static QByteArray hexStringToBytes(const QString& text);
};
