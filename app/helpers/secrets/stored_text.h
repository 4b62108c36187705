#pragma once

#include <QByteArrayView>
#include <QString>

// Question, option and explanation texts are kept scrambled in the local database with the
// QUESTION_KEY of the configuration file. Both directions throw (ConfigError, ScrambleError) when
// the text cannot be converted; an empty text stays empty.
namespace StoredText {

QString scramble(const QString& text);
QString unscramble(const QString& stored);
// The same from the stored text's bytes, as a database row holds them.
QString unscrambleBytes(QByteArrayView stored);

} // namespace StoredText
