/*
 * Reads a JSON list of questions in one pass over its bytes, without building a JSON document
 * first. One cursor, m_at, moves towards m_end; items and members walk lists and objects and call
 * back for each element or known key, and the small readers below them consume single values. A
 * false from any step means that the text is left to the general path, and it ends the whole read:
 * the cursor is not wound back and half-filled records are dropped with the list. Accepted input
 * has to give what Question::fromJson would give, so unusual forms are declined rather than
 * interpreted.
 */
#include "models/question_list_reader.h"

#include <QStringDecoder>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

// Deep enough for any value the service adds beside the records' own keys.
constexpr int kMaxDepth = 32;
// Whole numbers of up to 15 digits are exact as the doubles the general path reads them as.
constexpr int kMaxDigits = 15;

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Gives 0 to 15, or -1 for anything else: 'b' is 1 + 10 = 11.
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Appends UTF-8 bytes, refusing what is not UTF-8 (as the general path does).
bool appendUtf8(QString& out, const char* begin, const char* end) {
    const auto size = qsizetype(end - begin);
    bool ascii = true;
    for (const char* at = begin; at != end; ++at) {
        if (static_cast<unsigned char>(*at) >= 0x80) {
            ascii = false;
            break;
        }
    }
    // Bytes below 0x80 are the same in Latin-1 and UTF-8, so plain text, and an empty run, skips
    // the decoder.
    if (ascii) {
        out.append(QLatin1StringView(begin, size));
        return true;
    }
    // The general path drops a byte-order mark that opens a text; a text with one is left to it.
    if (std::string_view(begin, std::size_t(size)).find("\xEF\xBB\xBF") != std::string_view::npos)
        return false;
    // Stateless makes a sequence cut off at the end of the run an error instead of holding it back
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // decode() does its work only when its result is turned into a string, so hasError() has to be
    // asked after the append.
    out.append(utf8.decode(QByteArrayView(begin, size)));
    return !utf8.hasError();
}

// Marks `key` as read in `seen`; false when it already was.
bool firstSight(quint32& seen, int key) {
    // One bit for each key, so a record can have at most 32 of them; key 3 uses bit value 8.
    const quint32 bit = quint32(1) << key;
    if (seen & bit)
        return false;
    seen |= bit;
    return true;
}

// The position in names is the result, so each kKeys array must list its names in the order of the
// enum beside it. An unknown name gives -1.
template <std::size_t N> int keyIndex(QByteArrayView key, const char* const (&names)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        if (key == QByteArrayView(names[i], qsizetype(std::strlen(names[i]))))
            return int(i);
    }
    return -1;
}

// Checked before a qint64 is narrowed to int, which would otherwise change a large value silently.
bool fitsInt(qint64 value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

} // namespace

// Keeps pointers into the caller's bytes without copying them, so those must outlive the reader.
QuestionListReader::QuestionListReader(QByteArrayView json)
    : m_at(json.data()), m_end(json.data() + json.size()) {}

// An empty JSON list gives an empty QList, while nullopt means that the text was declined.
std::optional<QList<Question>> QuestionListReader::read(QByteArrayView json) {
    if (json.isEmpty())
        return std::nullopt;
    QuestionListReader reader(json);
    QList<Question> out;
    if (!reader.list(out))
        return std::nullopt;
    return out;
}

// readItem must consume exactly one element, including any space before it. A comma always leads
// to another readItem, so a trailing comma fails there on the closing bracket.
template <class ReadItem> bool QuestionListReader::items(ReadItem&& readItem) {
    if (!skipSpace() || !take('[') || !skipSpace())
        return false;
    // Reading *m_at is allowed because skipSpace has just reported that a byte is left; the same
    // holds after each later skipSpace.
    if (*m_at == ']') {
        ++m_at;
        return true;
    }
    for (;;) {
        if (!readItem() || !skipSpace())
            return false;
        if (*m_at == ',') {
            ++m_at;
            continue;
        }
        return take(']');
    }
}

// readMember gets the index of a known key with the cursor on the first byte of its value. Values
// of unknown keys are skipped but still have to be well formed. On return, seen tells the caller
// which known keys were present.
template <class Names, class ReadMember>
bool QuestionListReader::members(const Names& names, quint32& seen, ReadMember&& readMember) {
    if (!skipSpace() || !take('{') || !skipSpace())
        return false;
    if (*m_at == '}') {
        ++m_at;
        return true;
    }
    for (;;) {
        QByteArrayView name;
        if (!key(name))
            return false;
        const int index = keyIndex(name, names);
        // A repeated key sends the answer to the general path, which keeps the last value.
        if (index >= 0 && !firstSight(seen, index))
            return false;
        const bool ok = index >= 0 ? readMember(index) : skipValue(0);
        if (!ok || !skipSpace())
            return false;
        if (*m_at == ',') {
            ++m_at;
            continue;
        }
        return take('}');
    }
}

bool QuestionListReader::list(QList<Question>& out) {
    // Each question is added first and filled in place, which saves moving it into the list
    // afterwards.
    if (!items([&] { return question(out.emplace_back()); }))
        return false;
    // Nothing but space after the list.
    while (m_at != m_end && isSpace(*m_at))
        ++m_at;
    return m_at == m_end;
}

bool QuestionListReader::question(Question& out) {
    enum Key {
        Id,
        Year,
        SubjectObject,
        SubjectId,
        Options,
        Text,
        Table,
        Topic,
        Article,
        Image,
        Answer,
        AnswerImage,
        FacultyGroupId,
        InstitutionId,
        CreatedAt,
        UpdatedAt
    };
    static const char* const kKeys[] = {"id",
                                        "year",
                                        "subject",
                                        "subject_id",
                                        "options",
                                        "text",
                                        "table",
                                        "topic",
                                        "article",
                                        "image",
                                        "answer",
                                        "answer_image",
                                        "faculty_group_id",
                                        "institution_id",
                                        "created_at",
                                        "updated_at"};
    quint32 seen = 0;
    // Optionals keep "missing or null" apart from a real 0 until the whole object has been read.
    std::optional<qint64> id, year, subjectId, facultyGroupId, institutionId;
    bool subjectIsObject = false;
    const bool read = members(kKeys, seen, [&](int index) {
        switch (index) {
        case Id:
            return integerOrNull(id);
        case Year:
            return integerOrNull(year);
        case SubjectObject:
            // A null subject leaves subjectIsObject false, so that subject_id still counts. Any
            // other value that is not an object makes subject() fail.
            if (isNullNext())
                return literal("null");
            subjectIsObject = true;
            return subject(out.m_subject);
        case SubjectId:
            return integerOrNull(subjectId);
        case Options:
            if (isNullNext())
                return literal("null");
            return items([&] { return option(out.m_options.emplace_back()); });
        case Text:
            return textOrNull(out.m_text);
        case Table:
            // Only text or null is read here; a table sent as an array is declined and reaches
            // tableText through the general path.
            return textOrNull(out.m_qTable);
        case Topic:
            return textOrNull(out.m_topic);
        case Article:
            return textOrNull(out.m_article);
        case Image:
            return textOrNull(out.m_image);
        case Answer:
            return textOrNull(out.m_answer);
        case AnswerImage:
            return textOrNull(out.m_answerImage);
        case FacultyGroupId:
            return integerOrNull(facultyGroupId);
        case InstitutionId:
            return integerOrNull(institutionId);
        case CreatedAt:
            return textOrNull(out.m_createdAt);
        default:
            return textOrNull(out.m_updatedAt);
        }
    });
    // The year is required: its absence is an error the general path words.
    if (!read || !year || !fitsInt(*year))
        return false;
    out.m_id = id.value_or(0);
    out.m_year = int(*year);
    // Decided after the last member because the two keys can come in either order. With "subject":
    // null and "subject_id": 7 the question gets a subject with id 7 and no name.
    if (!subjectIsObject && subjectId)
        out.m_subject = Subject(*subjectId, QString());
    out.m_facultyGroupId = facultyGroupId.value_or(0);
    out.m_institutionId = institutionId.value_or(0);
    // Texts missing or null read as "", except the table, which stays null then.
    for (QString* field : {&out.m_text, &out.m_topic, &out.m_article, &out.m_image, &out.m_answer,
                           &out.m_answerImage, &out.m_createdAt, &out.m_updatedAt}) {
        if (field->isNull())
            *field = QLatin1String("");
    }
    return true;
}

// Works like question(), with is_correct as the one key that must be there.
bool QuestionListReader::option(Option& out) {
    enum Key { Id, QuestionId, Text, IsCorrect, Description, CreatedAt, UpdatedAt };
    static const char* const kKeys[] = {"id",          "question_id", "text",      "is_correct",
                                        "description", "created_at",  "updated_at"};
    quint32 seen = 0;
    std::optional<qint64> id, questionId;
    const bool read = members(kKeys, seen, [&](int index) {
        switch (index) {
        case Id:
            return integerOrNull(id);
        case QuestionId:
            return integerOrNull(questionId);
        case Text:
            return textOrNull(out.m_text);
        case IsCorrect:
            return truth(out.m_isCorrect);
        case Description:
            return textOrNull(out.m_description);
        case CreatedAt:
            return textOrNull(out.m_createdAt);
        default:
            return textOrNull(out.m_updatedAt);
        }
    });
    // Without is_correct an option is an error the general path words.
    if (!read || !(seen & (quint32(1) << IsCorrect)))
        return false;
    out.m_id = id.value_or(0);
    out.m_questionId = questionId.value_or(0);
    // Only the dates are changed from null to ""; text and description stay as they were read.
    for (QString* field : {&out.m_createdAt, &out.m_updatedAt}) {
        if (field->isNull())
            *field = QLatin1String("");
    }
    return true;
}

bool QuestionListReader::subject(Subject& out) {
    enum Key { Id, Name, Years, Score, CreatedAt, UpdatedAt };
    static const char* const kKeys[] = {"id", "name", "years", "score", "created_at", "updated_at"};
    quint32 seen = 0;
    std::optional<qint64> id, score;
    const bool read = members(kKeys, seen, [&](int index) {
        switch (index) {
        case Id:
            return integerOrNull(id);
        case Name:
            return textOrNull(out.m_name);
        case Years:
            // Not part of a bank's answer; the general path reads it.
            return false;
        case Score:
            // The range is tested here, before the cast to int below; a null score passes and
            // becomes 0.
            return integerOrNull(score) && (!score || fitsInt(*score));
        case CreatedAt:
            return textOrNull(out.m_createdAt);
        default:
            return textOrNull(out.m_updatedAt);
        }
    });
    if (!read)
        return false;
    out.m_id = id.value_or(0);
    out.m_score = int(score.value_or(0));
    for (QString* field : {&out.m_name, &out.m_createdAt, &out.m_updatedAt}) {
        if (field->isNull())
            *field = QLatin1String("");
    }
    return true;
}

// Returns whether a byte is left, not whether space was found. Callers rely on this before they
// read *m_at.
bool QuestionListReader::skipSpace() {
    while (m_at != m_end && isSpace(*m_at))
        ++m_at;
    return m_at != m_end;
}

// Leaves the cursor where it is when the byte does not match.
bool QuestionListReader::take(char c) {
    if (m_at == m_end || *m_at != c)
        return false;
    ++m_at;
    return true;
}

// On success the name is a view into the input and the cursor is past the colon, on the first byte
// of the value.
bool QuestionListReader::key(QByteArrayView& out) {
    // Keys are read as their raw bytes: one with an escape is no key a record reads, and goes
    // to the general path rather than being taken for another.
    if (!skipSpace() || !take('"'))
        return false;
    const char* begin = m_at;
    while (m_at != m_end && *m_at != '"') {
        if (*m_at == '\\' || static_cast<unsigned char>(*m_at) < 0x20)
            return false;
        ++m_at;
    }
    if (m_at == m_end)
        return false;
    out = QByteArrayView(begin, m_at - begin);
    ++m_at;
    return skipSpace() && take(':') && skipSpace();
}

// Ordinary bytes are gathered as a run and appended together at the next escape or the closing
// quote. For a\nb the run "a" is appended, then a line feed, then the run "b".
bool QuestionListReader::text(QString& out) {
    if (!take('"'))
        return false;
    // Starts as empty but not null, so a text sent as "" stays different from a null one, which
    // matters for the table.
    out = QLatin1String("");
    const char* run = m_at;
    for (;;) {
        if (m_at == m_end)
            return false;
        // Unsigned, because where char is signed the bytes from 0x80 up would be negative and
        // count as control characters below.
        const auto c = static_cast<unsigned char>(*m_at);
        if (c == '"') {
            if (!appendUtf8(out, run, m_at))
                return false;
            ++m_at;
            return true;
        }
        // A raw control character is left to the general path, which has its own rules.
        if (c < 0x20)
            return false;
        if (c != '\\') {
            ++m_at;
            continue;
        }
        // Flushes the run before the escape, then makes sure that the byte after the backslash
        // exists.
        if (!appendUtf8(out, run, m_at) || m_end - m_at < 2)
            return false;
        const char escaped = m_at[1];
        m_at += 2;
        switch (escaped) {
        case '"':
        case '\\':
        case '/':
            out.append(QLatin1Char(escaped));
            break;
        case 'b':
            out.append(QLatin1Char('\b'));
            break;
        case 'f':
            out.append(QLatin1Char('\f'));
            break;
        case 'n':
            out.append(QLatin1Char('\n'));
            break;
        case 'r':
            out.append(QLatin1Char('\r'));
            break;
        case 't':
            out.append(QLatin1Char('\t'));
            break;
        case 'u': {
            // Reads four hex digits into one UTF-16 unit: 00e9 goes 0, 0, 14, 14 * 16 + 9 = 233.
            // The cursor moves only when all four are valid.
            const auto unit = [this](char16_t& value) {
                if (m_end - m_at < 4)
                    return false;
                value = 0;
                for (int i = 0; i < 4; ++i) {
                    const int digit = hexDigit(m_at[i]);
                    if (digit < 0)
                        return false;
                    value = char16_t(value * 16 + digit);
                }
                m_at += 4;
                return true;
            };
            char16_t first = 0;
            if (!unit(first))
                return false;
            if (QChar::isLowSurrogate(first))
                return false; // a lone surrogate: left to the general path
            if (QChar::isHighSurrogate(first)) {
                char16_t second = 0;
                if (m_end - m_at < 2 || m_at[0] != '\\' || m_at[1] != 'u')
                    return false;
                m_at += 2;
                if (!unit(second) || !QChar::isLowSurrogate(second))
                    return false;
                out.append(QChar(first));
                out.append(QChar(second));
            } else {
                // A byte-order mark: left to the general path (see appendUtf8).
                if (first == 0xFEFF)
                    return false;
                out.append(QChar(first));
            }
            break;
        }
        default:
            return false;
        }
        // The next run starts after the escape; otherwise its raw bytes would be appended as well.
        run = m_at;
    }
}

bool QuestionListReader::textOrNull(QString& out) {
    if (isNullNext()) {
        out = QString();
        return literal("null");
    }
    return text(out);
}

// Works on a copy of the cursor and moves m_at only on success. It stops at the first byte that is
// not a digit, so in 12x it reads 12 and the caller then fails on the x. A number in quotes has no
// digits at its start and is declined.
bool QuestionListReader::integer(qint64& out) {
    const char* at = m_at;
    const bool negative = at != m_end && *at == '-';
    if (negative)
        ++at;
    const char* digits = at;
    qint64 value = 0;
    while (at != m_end && *at >= '0' && *at <= '9') {
        value = value * 10 + (*at - '0');
        ++at;
        // Tested after each digit, so the loop ends at the 16th and value cannot overflow.
        if (at - digits > kMaxDigits)
            return false;
    }
    const qsizetype count = at - digits;
    // No digits, a leading zero, a fraction or an exponent: left to the general path.
    if (count == 0 || (count > 1 && *digits == '0'))
        return false;
    if (at != m_end && (*at == '.' || *at == 'e' || *at == 'E'))
        return false;
    // -0 reads as 0 either way.
    out = negative ? -value : value;
    m_at = at;
    return true;
}

// Null leaves the optional empty, the same as a key that never appeared.
bool QuestionListReader::integerOrNull(std::optional<qint64>& out) {
    if (isNullNext()) {
        out.reset();
        return literal("null");
    }
    qint64 value = 0;
    if (!integer(value))
        return false;
    out = value;
    return true;
}

// Takes true, false, 1 and 0. Other numbers, such as 2, are declined along with null and text.
bool QuestionListReader::truth(bool& out) {
    if (m_at == m_end)
        return false;
    if (*m_at == 't') {
        out = true;
        return literal("true");
    }
    if (*m_at == 'f') {
        out = false;
        return literal("false");
    }
    qint64 number = 0;
    if (!integer(number) || (number != 0 && number != 1))
        return false;
    out = number == 1;
    return true;
}

bool QuestionListReader::literal(QByteArrayView word) {
    // The length is compared first so that the view does not reach past the end of the input.
    if (m_end - m_at < word.size() || QByteArrayView(m_at, word.size()) != word)
        return false;
    m_at += word.size();
    return true;
}

// Looks at one byte only, which is enough because no other JSON value starts with n. The callers
// then check the whole word with literal.
bool QuestionListReader::isNullNext() {
    return m_at != m_end && *m_at == 'n';
}

// Skipping is as strict as reading: an unknown key with the value 4.5 makes integer fail, and the
// whole list goes to the general path. The depth grows by one for each nested value and bounds the
// recursion.
bool QuestionListReader::skipValue(int depth) {
    if (depth > kMaxDepth || !skipSpace())
        return false;
    switch (*m_at) {
    case '"': {
        // The text is decoded in full and thrown away, so broken escapes or UTF-8 are noticed here
        // too.
        QString ignored;
        return text(ignored);
    }
    case 't':
        return literal("true");
    case 'f':
        return literal("false");
    case 'n':
        return literal("null");
    case '[':
    case '{': {
        const bool object = *m_at == '{';
        const char close = object ? '}' : ']';
        ++m_at;
        if (!skipSpace())
            return false;
        if (*m_at == close) {
            ++m_at;
            return true;
        }
        for (;;) {
            // Keys inside a skipped object are not checked for repeats, since none of their values
            // is kept.
            if (object) {
                QByteArrayView ignored;
                if (!key(ignored))
                    return false;
            }
            if (!skipValue(depth + 1) || !skipSpace())
                return false;
            if (*m_at == ',') {
                ++m_at;
                continue;
            }
            return take(close);
        }
    }
    default: {
        qint64 ignored = 0;
        return integer(ignored);
    }
    }
}

// The result nullopt does not mean that the text is invalid; the document path decides that and
// throws the error if there is one.
std::optional<QList<Question>> Question::fromJsonList(QByteArrayView json) {
    return QuestionListReader::read(json);
}
