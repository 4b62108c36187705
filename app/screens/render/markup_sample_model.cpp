/*
 * Fetches question banks and presents picked samples as rows. load runs as a coroutine, started by
 * the constructor and by reload: it collects questions into local variables, lets
 * MarkupSamples::pick choose, swaps the rows in and then announces the status. data builds the
 * role values from the stored Question on request, so headings and option maps are not kept.
 */
#include "screens/render/markup_sample_model.h"

#include "helpers/text/failure_text.h"
#include "main/detached_task.h"
#include "models/track.h"
#include "models/user.h"
#include "providers/signed_in.h"
#include "render/text_markup.h"
#include "services/api/question_api.h"
#include "services/api/subject_api.h"

#include <QPointer>
#include <algorithm>

namespace {

// For a Physics question of 2010 on Waves, the kind's heading is followed by " · Physics 2010 ·
// Waves"; with no topic the last part is left out.
QString headingOf(MarkupSamples::Kind kind, const Question& question) {
    QString heading = MarkupSamples::headingOf(kind) + QStringLiteral(" · ") +
                      question.subject().name() + QLatin1Char(' ') +
                      QString::number(question.year());
    if (!question.topic().isEmpty())
        heading += QStringLiteral(" · ") + question.topic();
    return heading;
}

QVariantList optionsOf(const Question& question) {
    QVariantList options;
    for (qsizetype i = 0; i < question.options().size(); ++i) {
        // The label comes from the position: index 0 is "A", index 2 is "C".
        options << QVariantMap{
            {QStringLiteral("label"), QString(QChar(char16_t(u'A' + i)))},
            {QStringLiteral("text"), question.options()[i].text()},
        };
    }
    return options;
}

} // namespace

MarkupSampleModel::MarkupSampleModel(QObject* parent) : ListModel(parent) {
    startDetached(load(), QStringLiteral("MarkupSampleModel - load"));
}

QVariant MarkupSampleModel::data(const QModelIndex& index, int role) const {
    const Sample* sample = rowAt(m_samples, index);
    if (!sample)
        return {};
    const Question& question = sample->question;
    switch (role) {
    case KindRole:
        return MarkupSamples::kindName(sample->kind);
    case HeadingRole:
        return headingOf(sample->kind, question);
    case SubjectIdRole:
        return int(question.subject().id());
    case TrackRole:
        return Track::utme().name;
    case ArticleRole:
        return question.article();
    case TextRole:
        return question.text();
    case TableRole:
        return question.qTable();
    case ImageRole:
        return question.image();
    case OptionsRole:
        return optionsOf(question);
    }
    return {};
}

void MarkupSampleModel::reload() {
    startDetached(load(), QStringLiteral("MarkupSampleModel - load"));
}

QCoro::Task<> MarkupSampleModel::load() {
    // The model can be destroyed while a request is pending. The pointer then turns null, and it
    // has to be checked after waiting and before any member is touched.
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
        // Sorting by id makes the order of questions given to pick independent of the order in
        // which the service lists the subjects.
        std::sort(subjects.begin(), subjects.end(),
                  [](const Subject& a, const Subject& b) { return a.id() < b.id(); });
        for (const Subject& subject : subjects) {
            const int id = int(subject.id());
            // Skipped before the request, so banks of other subjects are not downloaded.
            if (!TextMarkup::isFormulaSubject(id) && !TextMarkup::isEmphasisSubject(id))
                continue;
            questions << co_await QuestionApi::getBySubjectId(track, subject.id(), token);
            if (!self)
                co_return;
        }
    } catch (const std::exception& error) {
        // One failed request ends the whole loop. The questions gathered so far are not shown,
        // because samples are picked only when `failure` is empty.
        failure = failureText(QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    QList<Sample> samples;
    QList<MarkupSamples::Kind> shown;
    if (failure.isEmpty()) {
        for (const auto& [kind, question] : MarkupSamples::pick(questions)) {
            samples << Sample{kind, question};
            shown << kind;
        }
    }
    // The rows change before the status is announced, so a view reacting to Ready or Error already
    // sees the final list. After a failure this empties the list. Sample has no equality operator,
    // so replaceRows cannot compare and resets the model on each load.
    replaceRows(m_samples, std::move(samples));
    if (!failure.isEmpty()) {
        m_status = Error;
        m_message = failure;
        emit changed();
        co_return;
    }
    QStringList missing;
    // Kinds without a sample are named in the order of kKinds. They are a remark, not an error:
    // the status is Ready either way.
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
