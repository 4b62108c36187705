/*
 * Serves the answers of one subject as rows for a view, working out icons, colours and option maps
 * in data() through ReviewColors, so nothing derived is stored. Set track, scoreId and subjectId
 * first and then call load(): changing them emits a signal but fetches nothing. load() starts
 * fetch(), which asks the track's answer holder, hands the result to setAnswers() and clears
 * `loading`. m_generation lets the latest of several overlapping loads win.
 */
#include "screens/score/review_list.h"

#include "main/detached_task.h"
#include "main/my_app.h"
#include "providers/answer_provider.h"
#include "providers/putme/answer_putme_provider.h"
#include "providers/waec/answer_waec_provider.h"
#include "screens/score/review_colors.h"

#include <QPointer>

namespace {

// Compares addresses, so it relies on m_track pointing at the shared Track objects and not at
// copies. Any track other than WAEC and post-UTME uses AnswerProvider.
AnswerHolder* answerHolderOf(const Track& track) {
    if (&track == &Track::waec())
        return rootHolder<AnswerWAECProvider>();
    if (&track == &Track::putme())
        return rootHolder<AnswerPUTMEProvider>();
    return rootHolder<AnswerProvider>();
}

} // namespace

ReviewList::ReviewList(QObject* parent) : ListModel(parent), m_track(&Track::utme()) {}

QString ReviewList::trackName() const {
    return m_track->name;
}

void ReviewList::setTrackName(const QString& name) {
    const Track* track = Track::byName(name);
    // An unknown name keeps the current track, so m_track is never null.
    if (!track || track == m_track)
        return;
    m_track = track;
    emit settingsChanged();
}

void ReviewList::setDark(bool dark) {
    if (dark == m_dark)
        return;
    m_dark = dark;
    emit darkChanged();
    // The colours are computed in data(), so the view has to read every row again. With no rows
    // there is no valid index range to announce.
    if (!m_answers.isEmpty())
        emit dataChanged(index(0), index(int(m_answers.size()) - 1));
}

int ReviewList::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : int(m_answers.size());
}

QVariantList ReviewList::optionsOf(const Answer& answer) const {
    QVariantList options;
    const std::optional<Option> right = ReviewColors::rightOption(answer);
    for (const Option& option : answer.question().options()) {
        const QColor ground = ReviewColors::setColor(answer, option);
        options << QVariantMap{
            {QStringLiteral("text"), option.text()},
            {QStringLiteral("chosen"), ReviewColors::isChosen(answer, option)},
            {QStringLiteral("right"), right && right->id() == option.id()},
            {QStringLiteral("ground"), ground.isValid() ? ground : QColor(Qt::transparent)},
            {QStringLiteral("textColor"), ReviewColors::setOptionsColor(m_dark, answer, option)},
            {QStringLiteral("border"), ReviewColors::borderColor(m_dark, answer, option)}};
    }
    return options;
}

QVariant ReviewList::data(const QModelIndex& index, int role) const {
    const Answer* answer = rowAt(m_answers, index);
    if (!answer)
        return {};
    const Question& question = answer->question();
    switch (role) {
    case AnswerRole:
        return QVariant::fromValue(*answer);
    case TopicRole:
        return question.topic();
    case ImageRole:
        return question.image();
    case TableRole:
        return question.qTable();
    case TextRole:
        return question.text();
    case ArticleRole:
        return question.article();
    case TimeRole:
        // An answer without a recorded time reads as 0.
        return answer->time().value_or(0);
    case QuestionIdRole:
        return question.id();
    case IconRole:
        return ReviewColors::setIcon(*answer, m_dark).name;
    case IconColorRole:
        return ReviewColors::setIcon(*answer, m_dark).color;
    case AnsweredRightRole:
        return ReviewColors::answeredRight(*answer);
    // The explanation is the description of the right option, whichever was chosen; empty when no
    // option is right.
    case ExplanationRole: {
        const std::optional<Option> right = ReviewColors::rightOption(*answer);
        return right ? right->description() : QString();
    }
    case OptionsRole:
        return optionsOf(*answer);
    default:
        return {};
    }
}

void ReviewList::setAnswers(QList<Answer> answers) {
    beginResetModel();
    // Compared before the move below replaces the old list.
    const bool countChanges = answers.size() != m_answers.size();
    m_answers = std::move(answers);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

void ReviewList::load() {
    startDetached(fetch(), QStringLiteral("ReviewList - load"));
}

QCoro::Task<> ReviewList::fetch() {
    // The object can be destroyed while the request is awaited, so `self` has to be tested before
    // any member is touched again.
    QPointer<ReviewList> self(this);
    // If load() runs twice, the first fetch holds 1 and the second 2. When the first answer
    // arrives, 1 no longer equals m_generation and it is dropped, leaving `loading` for the second
    // to clear.
    const int generation = ++m_generation;
    if (!m_loading) {
        m_loading = true;
        emit loadingChanged();
    }
    const std::optional<QList<Answer>> answers =
        co_await answerHolderOf(*m_track)->getByScoreIdTask(m_scoreId, m_subjectId);
    // A failed load stays on its indicator; a later load or a closed screen wins.
    if (!self || generation != m_generation || !answers)
        co_return;
    setAnswers(*answers);
    m_loading = false;
    emit loadingChanged();
}
