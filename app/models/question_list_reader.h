#pragma once

#include "models/question.h"

#include <QByteArrayView>
#include <QList>
#include <optional>

// A list answer of questions read straight from its JSON text into records, without building a
// document first: a whole bank spends most of its decoding time building that document and
// copying every text out of it again.
// It reads only the shape the service sends (a list of question objects with their options and
// subject, keys once each, whole numbers, texts or null) and gives exactly what
// Question::fromJson gives for it. Anything else, well-formed or not, gives nothing: the caller
// then decodes the answer the general way, which also words any error.
class QuestionListReader {
public:
    static std::optional<QList<Question>> read(QByteArrayView json);

private:
    explicit QuestionListReader(QByteArrayView json);

    // A list of values, each read by `readItem`.
    template <class ReadItem> bool items(ReadItem&& readItem);
    // An object: `readMember(i)` reads the value of the key `names[i]`, and other keys' values
    // are passed over; `seen` gets a bit per key read.
    template <class Names, class ReadMember>
    bool members(const Names& names, quint32& seen, ReadMember&& readMember);
    bool list(QList<Question>& out);
    bool question(Question& out);
    bool option(Option& out);
    bool subject(Subject& out);

    // Each answers false when the text there is not what it reads; the position is then moot.
    bool skipSpace();
    bool take(char c);
    bool key(QByteArrayView& out);
    bool text(QString& out);
    // A text or null (null gives a null QString).
    bool textOrNull(QString& out);
    bool integer(qint64& out);
    bool integerOrNull(std::optional<qint64>& out);
    bool truth(bool& out);
    bool literal(QByteArrayView word);
    bool isNullNext();
    // Any value, passed over (a key the records do not read).
    bool skipValue(int depth);

    const char* m_at;
    const char* m_end;
};
