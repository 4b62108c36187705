#pragma once

#include <QString>

// Question, option and explanation texts are kept scrambled in the local database with the
// QUESTION_KEY of the configuration file. Both directions throw (ConfigError, ScrambleError) when
// the text cannot be converted; an empty text stays empty.
namespace StoredText {

QString scramble(const QString& text);
QString unscramble(const QString& stored);

} // namespace StoredText
