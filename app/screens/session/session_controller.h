#pragma once

#include "models/question.h"
#include "screens/session/session_clock.h"
#include "screens/session/session_journal.h"
#include "screens/session/session_models.h"
#include "screens/session/session_rules.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class QuestionSetHolder;

// The logic of the question session screen of every track: the subject tabs, the question
// shown in each (kept per subject while the screen lives), choices, the seconds counted per
// question, the count-down of the computer-based test, submission with its rules, and the
// session journal, written as things happen so that a crash loses nothing.
//
// A question's seconds are counted from the moment it is shown until it is left (another
// question, another tab, submission or leaving the screen), whole seconds per visit.
class SessionController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "utme", "waec" or "putme"; set once, before open().
    Q_PROPERTY(QString track READ trackName WRITE setTrackName NOTIFY opened)
    Q_PROPERTY(bool timed READ timed NOTIFY opened)
    Q_PROPERTY(bool theory READ theory NOTIFY opened)
    Q_PROPERTY(bool submits READ submits NOTIFY opened)
    Q_PROPERTY(bool reports READ reports NOTIFY opened)
    Q_PROPERTY(QString institutionName READ institutionName NOTIFY opened)
    Q_PROPERTY(QString unansweredHeading READ unansweredHeading NOTIFY opened)
    Q_PROPERTY(SubjectTabModel* subjects READ subjects CONSTANT)
    Q_PROPERTY(PaletteModel* palette READ palette CONSTANT)
    Q_PROPERTY(OptionTileModel* options READ options CONSTANT)
    Q_PROPERTY(SubmitSummaryModel* summary READ summary CONSTANT)
    Q_PROPERTY(SessionClock* clock READ clock CONSTANT)

    Q_PROPERTY(int subjectIndex READ subjectIndex NOTIFY pageChanged)
    Q_PROPERTY(int questionIndex READ questionIndex NOTIFY pageChanged)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY pageChanged)
    Q_PROPERTY(QString positionText READ positionText NOTIFY pageChanged)
    Q_PROPERTY(Question question READ question NOTIFY pageChanged)
    Q_PROPERTY(int subjectId READ subjectId NOTIFY pageChanged)
    // +1: the page came in from the right, -1: from the left, 0: no slide (tab, first page).
    Q_PROPERTY(int slideFrom READ slideFrom NOTIFY pageChanged)
    Q_PROPERTY(bool passageOpen READ passageOpen NOTIFY panelsChanged)
    Q_PROPERTY(bool answerOpen READ answerOpen NOTIFY panelsChanged)

    Q_PROPERTY(bool submitDialogOpen READ submitDialogOpen NOTIFY dialogsChanged)
    Q_PROPERTY(bool leaveDialogOpen READ leaveDialogOpen NOTIFY dialogsChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)
    Q_PROPERTY(bool submitted READ submitted NOTIFY submittingChanged)

public:
    static constexpr int kDragNone = 0;

    explicit SessionController(QObject* parent = nullptr);
    ~SessionController() override;

    QString trackName() const { return m_trackName; }
    void setTrackName(const QString& name);
    bool timed() const { return m_rules.timed; }
    bool theory() const { return m_rules.theory; }
    bool submits() const { return m_rules.submits(); }
    bool reports() const { return m_rules.report; }
    QString institutionName() const { return m_rules.institutionShortName; }
    QString unansweredHeading() const { return m_rules.unansweredHeading; }
    SubjectTabModel* subjects() { return &m_subjects; }
    PaletteModel* palette() { return &m_palette; }
    OptionTileModel* options() { return &m_options; }
    SubmitSummaryModel* summary() { return &m_summary; }
    SessionClock* clock() { return &m_clock; }

    int subjectIndex() const { return m_subject; }
    int questionIndex() const;
    int questionCount() const;
    QString positionText() const;
    Question question() const;
    int subjectId() const;
    int slideFrom() const { return m_slideFrom; }
    bool passageOpen() const { return m_passageOpen; }
    bool answerOpen() const { return m_answerOpen; }
    bool submitDialogOpen() const { return m_submitDialogOpen; }
    bool leaveDialogOpen() const { return m_leaveDialogOpen; }
    bool submitting() const { return m_submitting; }
    bool submitted() const { return m_submitted; }
    QString sessionId() const { return m_sessionId; }

    // Takes the track's fetched questions (or the resumed session), the wake lock, the journal
    // and, in the computer-based test, starts the count-down.
    Q_INVOKABLE void open();
    Q_INVOKABLE void selectSubject(int index);
    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void jump(int index);
    // A horizontal drag ended; its last movement tells the way (negative: next).
    Q_INVOKABLE void dragEnded(qreal lastDelta);
    // Makes the option the question's choice; choosing it again keeps it.
    Q_INVOKABLE void choose(int optionIndex);
    Q_INVOKABLE void togglePassage();
    Q_INVOKABLE void toggleAnswer();

    Q_INVOKABLE void askSubmit();
    Q_INVOKABLE void cancelSubmit();
    // "Submit" in the confirmation dialog.
    Q_INVOKABLE void confirmSubmit();
    // Leaving without submitting: asks first; the session stays resumable.
    Q_INVOKABLE void askLeave();
    Q_INVOKABLE void cancelLeave();
    Q_INVOKABLE void leave();
    // The exam hall's keys: A–D choose, N next, P previous, S the submit dialog; in the dialog
    // Y or Enter submits, R or Escape cancels. True when the key was used.
    Q_INVOKABLE bool handleKey(int key);

    // Answered and total questions of the subjects with questions.
    std::pair<int, int> answeredOfTotal() const;

signals:
    void opened();
    void pageChanged();
    void panelsChanged();
    void dialogsChanged();
    void submittingChanged();

private:
    const QList<FetchedSet>& sets() const;
    const Question* shownQuestion() const;
    void show(int subject, int question, int slideFrom);
    void refreshPage();
    void refreshPalette();
    void setPanels(bool passage, bool answer);
    void setDialogs(bool submit, bool leave);
    // Adds the whole seconds of the visit to the question shown and starts a new visit.
    void countShownTime();
    void journalShownTime();
    void onClockExpired();
    void startSubmission(bool fromDialog);
    QCoro::Task<> submit(bool fromDialog);
    QList<Answer> sessionAnswers() const;
    QStringList subjectKeys() const;
    void refreshSummary();

    QString m_trackName = QStringLiteral("utme");
    SessionRules m_rules;
    QuestionSetHolder* m_holder = nullptr;
    SubjectTabModel m_subjects;
    PaletteModel m_palette;
    OptionTileModel m_options;
    SubmitSummaryModel m_summary;
    SessionClock m_clock;
    SessionJournal m_journal;
    QString m_sessionId;

    int m_subject = 0;
    QList<int> m_indexes; // the question shown in each subject
    int m_slideFrom = 0;
    bool m_passageOpen = false;
    bool m_answerOpen = false;
    bool m_submitDialogOpen = false;
    bool m_leaveDialogOpen = false;
    bool m_submitting = false;
    bool m_submitted = false;
    bool m_open = false;

    QElapsedTimer m_visit;     // since the question shown was shown
    int m_visitJournalled = 0; // whole seconds of this visit already in the journal
    QTimer m_secondTimer;
};
