#include "screens/session/session_controller.h"

#include "main/platform_services.h"
#include "models/subject.h"
#include "platform/wake_lock.h"
#include "providers/question_set_holder.h"
#include "routes/navigator.h"
#include "screens/session/journal_writer.h"

#include <algorithm>

namespace {

// A tab's name: the subject's name from its questions, else from the stored subjects.
QString subjectName(const FetchedSet& set, const QList<Subject>& stored) {
    if (!set.questions.isEmpty() && !set.questions.first().subject().name().isEmpty())
        return set.questions.first().subject().name();
    for (const Subject& subject : stored) {
        if (QString::number(subject.id()) == set.subjectId)
            return subject.name();
    }
    return QStringLiteral("Subject ") + set.subjectId;
}

void holdWakeLock(bool on) {
    if (auto* wakeLock = PlatformServices::get<platform::WakeLock>())
        wakeLock->setEnabled(on);
}

bool hasChoice(const Question& question) {
    return question.selectedOption() && question.selectedOption()->id() != 0;
}

bool hasQuestions(const QList<FetchedSet>& sets) {
    return std::any_of(sets.begin(), sets.end(),
                       [](const FetchedSet& set) { return !set.questions.isEmpty(); });
}

} // namespace

SessionController::SessionController(QObject* parent) : QObject(parent) {
    m_secondTimer.setInterval(1000);
    connect(&m_secondTimer, &QTimer::timeout, this, [this] {
        journalShownTime();
        if (m_rules.timed && !m_sessionId.isEmpty() && m_clock.running())
            m_journal.postClock(m_sessionId, m_clock.usedMs());
    });
    connect(&m_clock, &SessionClock::expired, this, &SessionController::onClockExpired);
}

SessionController::~SessionController() {
    if (!m_open)
        return;
    holdWakeLock(false);
    // Closed without submitting: what was counted stays in the journal for a resume.
    if (!m_submitted && !m_submitting) {
        countShownTime();
        if (m_rules.timed && !m_sessionId.isEmpty())
            m_journal.postClock(m_sessionId, m_clock.usedMs());
    }
    m_clock.stop();
    // On the disk before the program may end.
    JournalWriter::flush();
}

void SessionController::setTrackName(const QString& name) {
    if (m_open || name == m_trackName)
        return;
    m_trackName = name;
    emit opened();
}

const QList<FetchedSet>& SessionController::sets() const {
    static const QList<FetchedSet> none;
    return m_holder ? m_holder->fetchedQuestions() : none;
}

const Question* SessionController::shownQuestion() const {
    const QList<FetchedSet>& all = sets();
    if (m_subject < 0 || m_subject >= all.size() || m_subject >= m_indexes.size())
        return nullptr;
    const QList<Question>& questions = all.at(m_subject).questions;
    const int index = m_indexes.at(m_subject);
    return index >= 0 && index < questions.size() ? &questions.at(index) : nullptr;
}

int SessionController::questionIndex() const {
    return m_subject < m_indexes.size() ? m_indexes.at(m_subject) : 0;
}

int SessionController::questionCount() const {
    const QList<FetchedSet>& all = sets();
    return m_subject < all.size() ? int(all.at(m_subject).questions.size()) : 0;
}

QString SessionController::positionText() const {
    if (questionCount() == 0)
        return {};
    return QStringLiteral("%1 of %2").arg(questionIndex() + 1).arg(questionCount());
}

Question SessionController::question() const {
    const Question* shown = shownQuestion();
    return shown ? *shown : Question();
}

int SessionController::subjectId() const {
    const QList<FetchedSet>& all = sets();
    return m_subject < all.size() ? all.at(m_subject).subjectId.toInt() : 0;
}

void SessionController::open() {
    if (m_open)
        return;
    m_open = true;
    m_rules = SessionRules::current(m_trackName);
    m_holder = questionHolderOf(*m_rules.track);

    const QList<FetchedSet>& all = sets();
    const QList<Subject> stored = Subject::getAll();
    QList<SubjectTabModel::Tab> tabs;
    for (const FetchedSet& set : all)
        tabs << SubjectTabModel::Tab{subjectName(set, stored) + QStringLiteral(" (") +
                                         QString::number(set.year) + QLatin1Char(')'),
                                     int(set.questions.size())};
    m_subjects.setTabs(tabs);
    m_indexes = QList<int>(all.size(), 0);

    qint64 clockUsedMs = 0;
    if (const auto resumed = SessionJournal::takeResumed(*m_rules.track)) {
        m_sessionId = resumed->sessionId;
        clockUsedMs = resumed->clockUsedMs;
    } else if (m_rules.submits() && hasQuestions(all)) {
        m_sessionId = m_journal.begin(*m_rules.track, m_rules.mode, m_rules.setup(), all);
    }
    holdWakeLock(true);
    if (m_rules.timed)
        m_clock.startTest(clockUsedMs);
    m_secondTimer.start();
    emit opened();
    show(0, 0, 0);
}

void SessionController::show(int subject, int question, int slideFrom) {
    countShownTime();
    const bool newSubject = subject != m_subject || m_palette.count() != questionCount();
    const int previous = questionIndex();
    m_subject = subject;
    if (subject < m_indexes.size())
        m_indexes[subject] = question;
    m_slideFrom = slideFrom;
    m_visit.start();
    m_visitJournalled = 0;
    if (newSubject) {
        refreshPalette();
    } else {
        PaletteModel::Box left = m_palette.box(previous);
        left.current = false;
        m_palette.setBox(previous, left);
        PaletteModel::Box shown = m_palette.box(question);
        shown.current = true;
        m_palette.setBox(question, shown);
    }
    refreshPage();
    emit pageChanged();
}

void SessionController::refreshPage() {
    QList<OptionTileModel::Tile> tiles;
    if (const Question* shown = shownQuestion()) {
        const qint64 chosen = shown->selectedOption() ? shown->selectedOption()->id() : 0;
        for (const Option& option : shown->options())
            tiles << OptionTileModel::Tile{option.text(), chosen != 0 && option.id() == chosen};
    }
    m_options.setTiles(tiles);
}

void SessionController::refreshPalette() {
    QList<PaletteModel::Box> boxes;
    const QList<FetchedSet>& all = sets();
    if (m_subject < all.size()) {
        const QList<Question>& questions = all.at(m_subject).questions;
        for (int i = 0; i < questions.size(); ++i)
            boxes << PaletteModel::Box{hasChoice(questions.at(i)), i == questionIndex()};
    }
    m_palette.setBoxes(boxes);
}

void SessionController::setPanels(bool passage, bool answer) {
    if (passage == m_passageOpen && answer == m_answerOpen)
        return;
    m_passageOpen = passage;
    m_answerOpen = answer;
    emit panelsChanged();
}

void SessionController::setDialogs(bool submit, bool leave) {
    if (submit == m_submitDialogOpen && leave == m_leaveDialogOpen)
        return;
    m_submitDialogOpen = submit;
    m_leaveDialogOpen = leave;
    emit dialogsChanged();
}

void SessionController::countShownTime() {
    const Question* shown = shownQuestion();
    if (!shown || !m_visit.isValid() || !m_holder)
        return;
    const int seconds = int(m_visit.elapsed() / 1000);
    const qint64 questionId = shown->id();
    m_holder->addTime(m_subject, questionIndex(), seconds);
    if (!m_sessionId.isEmpty() && seconds > m_visitJournalled)
        m_journal.postTime(m_sessionId, subjectId(), int(questionId),
                           shownQuestion()->time().value_or(0));
    m_visit.start();
    m_visitJournalled = 0;
}

void SessionController::journalShownTime() {
    const Question* shown = shownQuestion();
    if (!shown || !m_visit.isValid() || m_sessionId.isEmpty() || m_submitting || m_submitted)
        return;
    const int seconds = int(m_visit.elapsed() / 1000);
    if (seconds <= m_visitJournalled)
        return;
    m_visitJournalled = seconds;
    m_journal.postTime(m_sessionId, subjectId(), int(shown->id()),
                       shown->time().value_or(0) + seconds);
}

void SessionController::selectSubject(int index) {
    if (index < 0 || index >= m_indexes.size() || index == m_subject)
        return;
    setPanels(false, false);
    show(index, m_indexes.at(index), 0);
}

void SessionController::next() {
    const int index = questionIndex();
    if (index + 1 >= questionCount())
        return;
    setPanels(false, false);
    show(m_subject, index + 1, 1);
}

void SessionController::previous() {
    const int index = questionIndex();
    if (index <= 0 || questionCount() == 0)
        return;
    setPanels(false, false);
    show(m_subject, index - 1, -1);
}

void SessionController::jump(int index) {
    if (index < 0 || index >= questionCount())
        return;
    // The model answer panel keeps its state on a palette jump; the passage closes.
    setPanels(false, m_answerOpen);
    show(m_subject, index, index < questionIndex() ? -1 : 1);
}

void SessionController::dragEnded(qreal lastDelta) {
    if (lastDelta < 0)
        next();
    else if (lastDelta > 0)
        previous();
}

void SessionController::choose(int optionIndex) {
    const Question* shown = shownQuestion();
    if (!shown || m_submitting || m_submitted || optionIndex < 0 ||
        optionIndex >= shown->options().size())
        return;
    const Option option = shown->options().at(optionIndex);
    if (shown->selectedOption() && shown->selectedOption()->id() == option.id())
        return;
    const qint64 questionId = shown->id();
    m_holder->setSelectedOption(m_subject, questionIndex(), option);
    m_options.choose(optionIndex);
    m_palette.setBox(questionIndex(), PaletteModel::Box{option.id() != 0, true});
    if (!m_sessionId.isEmpty())
        m_journal.postChoice(m_sessionId, subjectId(), int(questionId), int(option.id()));
}

void SessionController::togglePassage() {
    setPanels(!m_passageOpen, m_answerOpen);
}

void SessionController::toggleAnswer() {
    setPanels(m_passageOpen, !m_answerOpen);
}

void SessionController::askLeave() {
    if (m_submitting)
        return;
    // A theory session is never scored: there is nothing to keep.
    if (m_rules.theory) {
        leave();
        return;
    }
    setDialogs(false, true);
}

void SessionController::cancelLeave() {
    setDialogs(m_submitDialogOpen, false);
}

void SessionController::leave() {
    if (m_submitting)
        return;
    setDialogs(false, false);
    rootHolder<Navigator>()->go(QStringLiteral("/"));
}

bool SessionController::handleKey(int key) {
    const bool yes = key == Qt::Key_Y || key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool no = key == Qt::Key_R || key == Qt::Key_Escape;
    if (m_leaveDialogOpen) {
        if (yes)
            leave();
        else if (no)
            cancelLeave();
        return yes || no;
    }
    if (m_submitDialogOpen) {
        if (yes)
            confirmSubmit();
        else if (no)
            cancelSubmit();
        return yes || no;
    }
    if (m_submitting || m_submitted)
        return false;
    switch (key) {
    case Qt::Key_A:
    case Qt::Key_B:
    case Qt::Key_C:
    case Qt::Key_D:
        if (m_rules.theory)
            return false;
        choose(key - Qt::Key_A);
        return true;
    case Qt::Key_N:
        next();
        return true;
    case Qt::Key_P:
        previous();
        return true;
    case Qt::Key_S:
        if (!m_rules.submits())
            return false;
        askSubmit();
        return true;
    }
    return false;
}
