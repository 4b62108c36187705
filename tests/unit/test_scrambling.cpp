// Scrambling of stored question texts: exact bytes, key handling, and every failure raised.
#include "helpers/secrets/env_config.h"
#include "helpers/secrets/stored_text.h"
#include "helpers/text/exact_utf8.h"
#include "helpers/utils_helper.h"

#include <QTest>

// Scrambling combines the UTF-8 bytes of a text with the repeated key by XOR and writes two
// lower-case hex digits per byte; the same operation undoes it. UtilsHelper takes the key as an
// argument, while StoredText takes QUESTION_KEY from EnvConfig. That configuration is shared by
// the whole process, so the tests that load it clear it again at their end.
class ScramblingTest : public QObject {
    Q_OBJECT

private slots:
    // The expected digits can be worked out by hand. For abcd with the key xy, 61^78, 62^79, 63^78
    // and 64^79 give 19, 1b, 1b and 1d. They fix the stored form: a change here would make banks
    // already on a device unreadable.
    void scrambledForm_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("hex");
        // 'h'^'a', 'i'^'b': the third key byte is never reached.
        QTest::newRow("two characters, three-character key") << "hi"
                                                             << "abc"
                                                             << "090b";
        // Key bytes 1, 2, 1, 2.
        QTest::newRow("four bytes, two-character key") << "abcd"
                                                       << "xy"
                                                       << "191b1b1d";
        // Leading zero kept for bytes below 16.
        QTest::newRow("small bytes keep two digits") << "A"
                                                     << "A"
                                                     << "00";
        // The key repeats every key.size() (UTF-16 units) bytes: "é1" is 3 UTF-8 bytes but
        // period 2, so only 0xc3 0xa9 are used.
        QTest::newRow("non-ASCII key uses its first n bytes")
            << "ABC" << QString::fromUtf8("é1") << "82eb80";
        // The UTF-8 bytes of the text are scrambled.
        QTest::newRow("non-ASCII text") << QString::fromUtf8("é") << "a"
                                        << "a2c8";
        // No bytes in means no digits out, even with a usable key.
        QTest::newRow("empty text") << ""
                                    << "key"
                                    << "";
        // U+FEFF at the start is part of the text: EF BB BF ^ 'a'.
        QTest::newRow("initial U+FEFF") << QString(QChar(0xfeff)) + "Q"
                                        << "a"
                                        << "8edade30";
        // A lone surrogate keeps its own three bytes (ED A0 80 ^ 'a'), never "?".
        QTest::newRow("lone high surrogate") << QString(QChar(0xd800)) << "a"
                                             << "8cc1e1";
        // Low before high is two lone surrogates, not a pair: ED B0 80 ED A0 80 ^ 'a'.
        QTest::newRow("surrogates in the wrong order")
            << QString(QChar(0xdc00)) + QChar(0xd800) << "a"
            << "8cd1e18cc1e1";
    }
    void scrambledForm() {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, hex);
        // The last argument chooses the direction: true turns text into hex digits, false turns
        // hex digits back into text.
        QCOMPARE(UtilsHelper::xorEncryptDecrypt(text, key, true), hex);
        QCOMPARE(UtilsHelper::xorEncryptDecrypt(hex, key, false), text);
        // Reading accepts upper-case digits too, although writing produces lower-case ones.
        QCOMPARE(UtilsHelper::xorEncryptDecrypt(hex.toUpper(), key, false), text);
        QCOMPARE(UtilsHelper::xorDecryptHex(hex.toLatin1(), key), text);

        // A bank is stored through a Scrambler, its buffers reused from text to text.
        EnvConfig::loadFromText("QUESTION_KEY=" + key + "\n");
        // The scrambler must be built after the configuration is loaded, because its constructor
        // already needs the key.
        const StoredText::Scrambler scrambler;
        QByteArray out;
        QByteArray scratch;
        // Forty euro signs are 120 bytes, or 240 digits, more than any text in the rows. If
        // hexInto appended to its buffers or left old content in them, the next result would be
        // too long.
        scrambler.hexInto(out, QString(40, QChar(0x20ac)), scratch);
        scrambler.hexInto(out, text, scratch);
        QCOMPARE(QString::fromLatin1(out), hex);
        EnvConfig::clear();
    }

    void roundTrips_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        // In a raw string the backslash and the n stay two characters; no line break is meant.
        QTest::newRow("formula") << R"(\frac{1}{2} + \sqrt{x^2}\n%%emphasis%%)"
                                 << "QUESTION-key-42";
        QTest::newRow("Yoruba and symbols") << QString::fromUtf8("Ọ̀rọ̀ — ½ π √2 ₦500 😀") << "k";
        QTest::newRow("long passage") << QString("The quick brown fox. ").repeated(500) << "abc";
        // The key is three UTF-16 units long but five UTF-8 bytes, so it repeats after three bytes
        // and uses just the first three bytes of the emoji.
        QTest::newRow("emoji key") << "plain" << QString::fromUtf8("😀x");
        QTest::newRow("U+FEFF first and inside")
            << QString(QChar(0xfeff)) + "Ade" + QChar(0xfeff) + "bayo"
            << "key";
        // The lone halves are the same two that form the emoji, kept apart by the letter b. They
        // must neither be joined to a pair nor replaced.
        QTest::newRow("lone surrogates beside a pair")
            << QString::fromUtf8("a😀") + QChar(0xd83d) + "b" + QChar(0xde00) << "key";
    }
    void roundTrips() {
        QFETCH(QString, text);
        QFETCH(QString, key);
        const QString scrambled = UtilsHelper::xorEncryptDecrypt(text, key, true);
        // The length follows the bytes, not the characters: "é" is one character, two bytes and
        // four digits.
        QCOMPARE(scrambled.size(), ExactUtf8::encode(text).size() * 2);
        // An empty text is exempt because every string contains the empty one.
        QVERIFY(!scrambled.contains(text.left(5)) || text.isEmpty());
        QCOMPARE(UtilsHelper::xorEncryptDecrypt(scrambled, key, false), text);
    }

    // The last column is a part of the message, so the rows tell the causes apart although they
    // all raise the same error type.
    void failures_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("encrypt");
        QTest::addColumn<QString>("says");
        QTest::newRow("odd number of digits")
            << "abc"
            << "k" << false << "even number of hexadecimal digits";
        QTest::newRow("not a digit pair") << "0g"
                                          << "k" << false << "\"0g\" in a scrambled text";
        // A general number parser would accept the sign and read a value. The digits must be
        // checked one by one.
        QTest::newRow("signed pair") << "-1"
                                     << "k" << false << "not a pair of hexadecimal digits";
        QTest::newRow("empty key, scrambling") << "hi"
                                               << "" << true << "the scrambling key is empty";
        // The digits are valid here, which leaves the empty key as the one possible cause.
        QTest::newRow("empty key, unscrambling") << "0102"
                                                 << "" << false << "the scrambling key is empty";
        // "é" scrambled with "a" and unscrambled with "b" gives 0xc0 0xaa, not UTF-8.
        QTest::newRow("wrong key") << "a2c8"
                                   << "b" << false << "scrambled with another key";
        // Bytes that are not UTF-8 stay an error: an overlong "/" and a cut-off sequence.
        QTest::newRow("overlong form") << "c1ee"
                                       << "\x01" << false << "scrambled with another key";
        // 8c^61 and c1^61 give ED A0, the first two of the three bytes of a lone surrogate.
        // Accepting surrogates must not mean accepting a part of one.
        QTest::newRow("cut-off sequence") << "8cc1"
                                          << "a" << false << "scrambled with another key";
    }
    void failures() {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(bool, encrypt);
        QFETCH(QString, says);
        try {
            UtilsHelper::xorEncryptDecrypt(text, key, encrypt);
            // Reached when the call returns normally. QFAIL then ends the test, so a missing error
            // cannot pass unnoticed.
            QFAIL("no error raised");
        } catch (const ScrambleError& error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(says), error.what());
        }
    }

    // An empty key is an error only when there is something to scramble; with an empty text the
    // result is empty in both directions.
    void emptyKeyWithEmptyTextIsEmpty() {
        QCOMPARE(UtilsHelper::xorEncryptDecrypt("", "", true), "");
        QCOMPARE(UtilsHelper::xorEncryptDecrypt("", "", false), "");
    }

    // The same pair as in the explicit-key rows, so both entry points are held to one stored form.
    // Upper-case digits are accepted here as well.
    void storedTextUsesTheConfiguredKey() {
        EnvConfig::loadFromText("QUESTION_KEY=xy\n");
        QCOMPARE(StoredText::scramble("abcd"), "191b1b1d");
        QCOMPARE(StoredText::unscramble("191B1B1D"), "abcd");
        QCOMPARE(StoredText::scramble(""), "");
        QCOMPARE(StoredText::unscramble(""), "");
        EnvConfig::clear();
    }

    // Two cases are kept apart. With no configuration loaded the error is ConfigError; with one
    // loaded whose key is missing or empty it is ScrambleError.
    void storedTextWithoutConfiguration() {
        EnvConfig::clear();
        QVERIFY_THROWS_EXCEPTION(ConfigError, StoredText::scramble("text"));
        EnvConfig::loadFromText("OTHER=1\n");
        QVERIFY_THROWS_EXCEPTION(ScrambleError, StoredText::scramble("text"));
        QVERIFY_THROWS_EXCEPTION(ScrambleError, StoredText::unscramble("0102"));
        EnvConfig::loadFromText("QUESTION_KEY=\n");
        QVERIFY_THROWS_EXCEPTION(ScrambleError, StoredText::scramble("text"));
        // The constructor itself raises the error, so a bank import fails before its first text is
        // processed.
        QVERIFY_THROWS_EXCEPTION(ScrambleError, StoredText::Scrambler());
        EnvConfig::clear();
    }

    // A line is split at its first equals sign, so a=b stays whole as a value. Spaces around name
    // and value, enclosing quotes and the carriage return are dropped; spaces inside quotes are
    // kept.
    void configurationLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "QUESTION_KEY=abc"
                               << "abc";
        QTest::newRow("spaces and comments") << "# key\n  QUESTION_KEY = abc  \n"
                                             << "abc";
        QTest::newRow("quoted") << "QUESTION_KEY=\"a b=c\""
                                << "a b=c";
        QTest::newRow("value holding equals") << "QUESTION_KEY=a=b"
                                              << "a=b";
        QTest::newRow("Windows line ends") << "OTHER=1\r\nQUESTION_KEY=abc\r\n"
                                           << "abc";
    }
    void configurationLines() {
        QFETCH(QString, text);
        QFETCH(QString, value);
        EnvConfig::loadFromText(text);
        QCOMPARE(EnvConfig::get("QUESTION_KEY"), value);
        EnvConfig::clear();
    }
};

QTEST_GUILESS_MAIN(ScramblingTest)
#include "test_scrambling.moc"
