#include "screens/render/markup_samples.h"

#include "helpers/text/failure_text.h"
#include "main/detached_task.h"
#include "models/track.h"
#include "models/user.h"
#include "providers/signed_in.h"
#include "render/question_image_cache.h"
#include "render/question_table.h"
#include "render/question_text.h"
#include "render/text_markup.h"
#include "services/api/question_api.h"
#include "services/api/subject_api.h"

#include <QPointer>
#include <QSet>
#include <algorithm>

namespace MarkupSamples {

namespace {

constexpr Kind kKinds[] = {Kind::Formula, Kind::Underline, Kind::Italic,
                           Kind::Table,   Kind::Picture,   Kind::Passage};

struct KindText {
    const char* name;
    const char* heading;
};

// Indexed by Kind, in the order of kKinds.
constexpr KindText kKindTexts[] = {
    {"formula", "Formula lines"},
    {"underline", "Underlined word"},
    {"italic", "Words in italics"},
    {"table", "Table"},
    {"picture", "Picture from the service"},
    {"passage", "Long passage"},
};

static_assert(std::size(kKindTexts) == std::size(kKinds));

QString headingOf(Kind kind) {
    return QString::fromLatin1(kKindTexts[static_cast<int>(kind)].heading);
}

// The line kinds and span styles the renderer makes of one text.
struct Rendered {
    bool formula = false;
    bool underline = false;
    bool italic = false;
};

void addRendered(Rendered& seen, const QString& text, int subjectId) {
    for (const DisplayLine& line :
         QuestionText::processStringAndMarkdown(text, subjectId, Qt::black)) {
        if (line.kind == DisplayLine::Kind::Formula)
            seen.formula = true;
        for (const TextSpan& span : line.spans) {
            if (span.text.trimmed().isEmpty())
                continue;
            seen.underline |= span.style == TextSpan::Style::Underline;
            seen.italic |= span.style == TextSpan::Style::Italic;
        }
    }
}

} // namespace

QList<Kind> kindsOf(const Question& question) {
    const int subjectId = int(question.subject().id());
    Rendered seen;
    addRendered(seen, question.text(), subjectId);
    if (!question.article().isEmpty())
        addRendered(seen, question.article(), subjectId);

    QList<Kind> kinds;
    if (seen.formula)
        kinds << Kind::Formula;
    if (seen.underline)
        kinds << Kind::Underline;
    if (seen.italic)
        kinds << Kind::Italic;
    const std::optional<QuestionTable::Rows> table =
        QuestionTable::processJsonTable(question.qTable());
    if (table && std::any_of(table->begin(), table->end(),
                             [](const QStringList& row) { return !row.isEmpty(); }))
        kinds << Kind::Table;
    if (!question.image().isEmpty() && QuestionImageCache::isSafeName(question.image()))
        kinds << Kind::Picture;
    if (!question.article().isEmpty() &&
        TextMarkup::prepare(question.article()).join(QLatin1Char(' ')).trimmed().size() >=
            kLongPassage)
        kinds << Kind::Passage;
    return kinds;
}

QList<std::pair<Kind, Question>> pick(const QList<Question>& questions) {
    QList<QList<Kind>> kinds;
    kinds.reserve(questions.size());
    for (const Question& question : questions)
        kinds << kindsOf(question);

    QList<std::pair<Kind, Question>> chosen;
    QSet<qsizetype> taken;
    for (Kind kind : kKinds) {
        auto first = [&](auto&& fits) -> qsizetype {
            for (qsizetype i = 0; i < questions.size(); ++i) {
                if (!taken.contains(i) && fits(kinds[i]))
                    return i;
            }
            return -1;
        };
        qsizetype index =
            first([kind](const QList<Kind>& shown) { return shown == QList<Kind>{kind}; });
        if (index < 0)
            index = first([kind](const QList<Kind>& shown) { return shown.contains(kind); });
        if (index < 0)
            continue;
        taken.insert(index);
        chosen.append({kind, questions[index]});
    }
    return chosen;
}

QString kindName(Kind kind) {
    return QString::fromLatin1(kKindTexts[static_cast<int>(kind)].name);
}

} // namespace MarkupSamples

namespace {

QVariantMap sampleMap(MarkupSamples::Kind kind, const Question& question, const Track& track) {
    QVariantList options;
    for (qsizetype i = 0; i < question.options().size(); ++i) {
        options << QVariantMap{
            {QStringLiteral("label"), QString(QChar(char16_t(u'A' + i)))},
            {QStringLiteral("text"), question.options()[i].text()},
        };
    }
    QString heading = MarkupSamples::headingOf(kind) + QStringLiteral(" · ") +
                      question.subject().name() + QLatin1Char(' ') +
                      QString::number(question.year());
    if (!question.topic().isEmpty())
        heading += QStringLiteral(" · ") + question.topic();
    return {
        {QStringLiteral("kind"), MarkupSamples::kindName(kind)},
        {QStringLiteral("heading"), heading},
        {QStringLiteral("subjectId"), question.subject().id()},
        {QStringLiteral("track"), track.name},
        {QStringLiteral("article"), question.article()},
        {QStringLiteral("text"), question.text()},
        {QStringLiteral("table"), question.qTable()},
        {QStringLiteral("image"), question.image()},
        {QStringLiteral("options"), options},
    };
}

} // namespace

MarkupSampleModel::MarkupSampleModel(QObject* parent) : QObject(parent) {
    startDetached(load(), QStringLiteral("MarkupSampleModel - load"));
}

void MarkupSampleModel::reload() {
    startDetached(load(), QStringLiteral("MarkupSampleModel - load"));
}

QCoro::Task<> MarkupSampleModel::load() {
    QPointer<MarkupSampleModel> self(this);
    m_status = Loading;
    m_message.clear();
    emit changed();

    const Track& track = Track::utme();
    QList<Question> questions;
    QString failure;
    try {
        const QString token = requireToken(co_await User::getAuthToken());
        QList<Subject> subjects = co_await SubjectApi::getByQuestionType(track.name, token);
        std::sort(subjects.begin(), subjects.end(),
                  [](const Subject& a, const Subject& b) { return a.id() < b.id(); });
        for (const Subject& subject : subjects) {
            const int id = int(subject.id());
            if (!TextMarkup::isFormulaSubject(id) && !TextMarkup::isEmphasisSubject(id))
                continue;
            questions << co_await QuestionApi::getBySubjectId(track, subject.id(), token);
            if (!self)
                co_return;
        }
    } catch (const std::exception& error) {
        failure = failureText(QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        m_status = Error;
        m_message = failure;
        m_samples.clear();
        emit changed();
        co_return;
    }

    m_samples.clear();
    QList<MarkupSamples::Kind> shown;
    for (const auto& [kind, question] : MarkupSamples::pick(questions)) {
        m_samples << sampleMap(kind, question, track);
        shown << kind;
    }
    QStringList missing;
    for (MarkupSamples::Kind kind : MarkupSamples::kKinds) {
        if (!shown.contains(kind))
            missing << MarkupSamples::kindName(kind);
    }
    m_status = Ready;
    if (!missing.isEmpty())
        m_message =
            QStringLiteral("No question of the bank shows: ") + missing.join(QStringLiteral(", "));
    emit changed();
}
