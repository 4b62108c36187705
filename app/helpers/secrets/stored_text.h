#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Question, option and explanation texts are kept scrambled in the local database with the
// QUESTION_KEY of the configuration file. Both directions throw (ConfigError, ScrambleError) when
// the text cannot be converted; an empty text stays empty.
namespace StoredText {

// Scrambles many texts with the key read once: for storing a whole bank, writing the stored form
// (lowercase hexadecimal, ASCII) into buffers the caller keeps from text to text.
class Scrambler {
public:
    // Reads QUESTION_KEY; throws ScrambleError when it is missing or empty.
    Scrambler();
    // `out` = the stored form of `plain`, as scramble() gives it, in ASCII; `scratch` holds the
    // UTF-8 bytes meanwhile.
    void hexInto(QByteArray& out, const QString& plain, QByteArray& scratch) const;

private:
    QByteArray m_key;
    qsizetype m_period;
};

QString scramble(const QString& text);
QString unscramble(const QString& stored);
// The same from the stored text's bytes, as a database row holds them.
QString unscrambleBytes(QByteArrayView stored);

} // namespace StoredText
