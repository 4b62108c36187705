// The question session screen of the three tracks, offscreen with the real QML module, signed in
// against the reference service, its question sets fetched through the track's holders and
// driven with key and mouse events: the half-answered rule, time-up, practice without a clock,
// the palette, seconds per question, the exam hall's keys, the question report, WAEC theory,
// broken questions and an empty subject, leaving and resuming, and a failed submission.
#include "models/option.h"
#include "providers/putme/institution_putme_provider.h"
#include "providers/putme/question_putme_provider.h"
#include "providers/question_provider.h"
#include "providers/setting_provider.h"
#include "providers/user_provider.h"
#include "providers/waec/question_waec_provider.h"
#include "routes/navigator.h"
#include "screens/global_components/snack_bar.h"
#include "screens/session/question_report.h"
#include "screens/session/session_controller.h"
#include "screens/session/session_journal.h"
#include "support/await.h"
#include "support/reference_service.h"
#include "support/screen_harness.h"
#include "support/session_fixture.h"
#include "support/session_screen_fixture.h"

#include <QImage>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>
#include <qcoro/qcorotask.h>

using session_fixture::rowCount;
using namespace session_screen;

namespace {

const QString kTooFew =
    QStringLiteral("You need to attempt more than 50% of questions before submission");

void press(UiHarness& ui, Qt::Key key, int times = 1) {
    for (int i = 0; i < times; ++i)
        QTest::keyClick(ui.window(), key);
    ui.settle(1);
}

// Answers the first `count` questions of the subject shown with A, moving on with N.
void answerWithKeys(UiHarness& ui, int count) {
    for (int i = 0; i < count; ++i) {
        QTest::keyClick(ui.window(), Qt::Key_A);
        QTest::keyClick(ui.window(), Qt::Key_N);
    }
    ui.settle(1);
}

// Clicks the middle of an item once the page's slide (200 ms) has come to rest.
bool clickItem(UiHarness& ui, QQuickItem* item) {
    if (!item)
        return false;
    QTest::qWait(250);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(ui.window(), Qt::LeftButton, {}, centre.toPoint());
    ui.settle(1);
    return true;
}

QString positionOf(UiHarness& ui) {
    QQuickItem* position = ui.find("positionText");
    return position ? position->property("text").toString() : QString();
}

QList<bool> chosenTiles(UiHarness& ui) {
    QList<bool> chosen;
    for (QQuickItem* tile : ui.findAll("optionTile"))
        chosen << tile->property("chosen").toBool();
    return chosen;
}

const Question& shownQuestion(UiHarness& ui, const QString& track, int subject, int index) {
    return holderOf(ui, track)->fetchedQuestions().at(subject).questions.at(index);
}

} // namespace

class SessionScreenTest : public QObject {
    Q_OBJECT

    ReferenceService m_service;

private slots:
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.error())); }

    void init() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:|file:|QML|Binding loop")));
    }

    // 5 of 10 answered may be submitted (exactly half is enough), 4 may not; post-UTME submits
    // with none answered. Keys answer and submit; the table counts what was answered.
    void halfAnsweredRule_data() {
        QTest::addColumn<QString>("track");
        QTest::addColumn<Paper>("paper");
        QTest::addColumn<int>("answered");
        QTest::addColumn<bool>("submits");
        QTest::addColumn<QString>("unansweredHeading");
        QTest::newRow("utme 5 of 10") << "utme" << Paper{2, 2024} << 5 << true << "Not Answered";
        QTest::newRow("utme 4 of 10") << "utme" << Paper{2, 2024} << 4 << false << "Not Answered";
        QTest::newRow("waec 4 of 10") << "waec" << Paper{12, 2024} << 4 << false << "Not Answered";
        QTest::newRow("putme none") << "putme" << Paper{8, 2024} << 0 << true << "Unanswered";
    }
    void halfAnsweredRule() {
        QFETCH(QString, track);
        QFETCH(Paper, paper);
        QFETCH(int, answered);
        QFETCH(bool, submits);
        QFETCH(QString, unansweredHeading);
        UiHarness ui;
        QVERIFY(signedInFrame(ui));
        const QString mode = track == "utme" ? "practice" : "objective";
        QVERIFY(openSession(ui, track, {paper}, mode, 10));
        SessionController* session = sessionOf(ui);
        const int total = session->questionCount();
        QVERIFY(total > 0 && total <= 10);

        answerWithKeys(ui, answered);
        press(ui, Qt::Key_S);
        QVERIFY(session->submitDialogOpen());
        QVERIFY(ui.find("confirmSubmit"));
        const QList<QQuickItem*> rows = ui.findAll("summaryRow");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0]->property("answeredText").toString(), QString::number(answered));
        QCOMPARE(rows[0]->property("notAnsweredText").toString(),
                 QString::number(total - answered));
        QVERIFY(rows[0]
                    ->property("subjectText")
                    .toString()
                    .endsWith(QStringLiteral(" (%1)").arg(total)));
        QCOMPARE(session->unansweredHeading(), unansweredHeading);
        const QString scores = Track::byName(track)->scoresTable;

        press(ui, Qt::Key_Y);
        if (submits) {
            QTRY_COMPARE_WITH_TIMEOUT(ui.navigator()->location(), QString("/"), 20000);
            QCOMPARE(ui.app()->holder<SnackBar>()->text(),
                     QString("Answer submitted successfully"));
            QVERIFY(rowCount(scores) > 0);
            QCOMPARE(rowCount(Track::byName(track)->answersTable), total);
            QVERIFY(!SessionJournal().pending());
        } else {
            QCOMPARE(ui.app()->holder<SnackBar>()->text(), kTooFew);
            QVERIFY(!session->submitDialogOpen());
            QVERIFY(!session->submitting());
            QCOMPARE(ui.navigator()->location(), routeOf(track));
            QCOMPARE(rowCount(scores), 0);
            QCOMPARE(session->answeredOfTotal(), std::make_pair(answered, total));
            // Still journalled, every choice in it.
            const auto pending = SessionJournal().pending();
            QVERIFY(pending);
            QCOMPARE(std::count_if(pending->entries.begin(), pending->entries.end(),
                                   [](const SessionJournal::Entry& e) { return e.optionId != 0; }),
                     answered);
        }
    }

    // The test's two hours run out with 30 of 180 questions answered: home at once, without the
    // progress dialog, and the session is still scored and stored.
    void timeUpGoesHomeAndStores() {
        UiHarness ui;
        QVERIFY(signedInFrame(ui));
        QVERIFY(openSession(ui, "utme", {{8, 2024}, {2, 2024}, {3, 2024}, {12, 2024}}, "utme"));
        SessionController* session = sessionOf(ui);
        QCOMPARE(session->answeredOfTotal(), std::make_pair(0, 180));
        QVERIFY(ui.find("countdownChip"));
        QVERIFY(session->clock()->running());
        QVERIFY(session->clock()->remainingSeconds() > 7190);
        answerWithKeys(ui, 30);
        QCOMPARE(session->answeredOfTotal(), std::make_pair(30, 180));

        bool progressShown = false;
        connect(ui.navigator(), &Navigator::dialogsChanged, this,
                [&] { progressShown |= ui.navigator()->isLoadingOpen(); });
        session->clock()->start(50, 0); // what is left of the two hours
        QTRY_COMPARE_WITH_TIMEOUT(ui.navigator()->location(), QString("/"), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(rowCount("utme_scores"), 4, 30000);
        QCOMPARE(rowCount("utme_answers"), 180);
        QVERIFY(!progressShown);
        QVERIFY(!ui.app()->holder<SnackBar>()->isShown());
        QVERIFY(!SessionJournal().pending());
    }

    // Practice has no count-down: nothing happens when a clock runs out.
    void practiceIgnoresTheTwoHours() {
        UiHarness ui;
        QVERIFY(signedInFrame(ui));
        QVERIFY(openSession(ui, "utme", {{2, 2024}}, "practice"));
        SessionController* session = sessionOf(ui);
        QVERIFY(!ui.find("countdownChip"));
        QVERIFY(!ui.find("calculatorButton"));
        QVERIFY(!session->clock()->running());
        session->clock()->start(20, 0);
        QTest::qWait(400);
        ui.settle();
        QCOMPARE(ui.navigator()->location(), QString("/question"));
        QVERIFY(!session->submitting());
        QCOMPARE(rowCount("utme_scores"), 0);
    }

    // Tapping tiles, the arrows and the palette with the mouse: a box turns green with any choice
    // and stays green; the chosen tile moves with a new choice.
    void paletteAndMouse() {
        UiHarness ui(400, 800);
        QVERIFY(signedInFrame(ui));
        QVERIFY(openSession(ui, "utme", {{2, 2024}}, "practice", 10));
        SessionController* session = sessionOf(ui);
        auto box = [&](int i) { return session->palette()->index(i); };
        auto answeredBox = [&](int i) {
            return session->palette()->data(box(i), PaletteModel::AnsweredRole).toBool();
        };
        QCOMPARE(positionOf(ui), QString("1 of 10"));
        // The previous button does nothing on the first question.
        QVERIFY(clickItem(ui, ui.find("previousButton")));
        QCOMPARE(positionOf(ui), QString("1 of 10"));

        QVERIFY(clickItem(ui, ui.findAll("optionTile").value(1)));
        QCOMPARE(chosenTiles(ui), (QList<bool>{false, true, false, false}));
        QVERIFY(answeredBox(0));
        QVERIFY(!answeredBox(1));
        const QList<QQuickItem*> boxes = ui.findAll("paletteBox");
        QVERIFY(boxes.size() >= 2);
        QVERIFY(boxes[0]->property("answered").toBool());

        QVERIFY(clickItem(ui, ui.find("nextButton")));
        QCOMPARE(positionOf(ui), QString("2 of 10"));
        QCOMPARE(chosenTiles(ui), (QList<bool>{false, false, false, false}));
        QVERIFY(clickItem(ui, ui.find("previousButton")));
        QCOMPARE(chosenTiles(ui), (QList<bool>{false, true, false, false}));
        QVERIFY(clickItem(ui, ui.findAll("optionTile").value(3)));
        QCOMPARE(chosenTiles(ui), (QList<bool>{false, false, false, true}));
        QVERIFY(answeredBox(0));
        const Question& first = shownQuestion(ui, "utme", 0, 0);
        QCOMPARE(first.selectedOption()->id(), first.options().at(3).id());

        QVERIFY(clickItem(ui, ui.findAll("paletteBox").value(3)));
        QCOMPARE(positionOf(ui), QString("4 of 10"));
        QCOMPARE(session->slideFrom(), 1);
        QVERIFY(clickItem(ui, ui.findAll("paletteBox").value(1)));
        QCOMPARE(positionOf(ui), QString("2 of 10"));
        QCOMPARE(session->slideFrom(), -1);
    }

    // Moving on keeps the page's items and shows the new question in them: the option tiles and
    // palette boxes are updated in place (rebuilding them held up the frame), and what they show
    // is the question of the moment, after a move, a palette jump and a tab.
    void movingUpdatesThePageInPlace() {
        UiHarness ui;
        QVERIFY(signedInFrame(ui));
        QVERIFY(openSession(ui, "utme", {{2, 2024}, {3, 2024}}, "practice", 6));
        SessionController* session = sessionOf(ui);
        const QList<QPointer<QQuickItem>> tiles = [&] {
            QList<QPointer<QQuickItem>> kept;
            for (QQuickItem* tile : ui.findAll("optionTile"))
                kept << tile;
            return kept;
        }();
        const QPointer<QQuickItem> firstBox = ui.findAll("paletteBox").value(0);
        QCOMPARE(tiles.size(), 4);
        QVERIFY(firstBox);
        auto showsQuestion = [&](int subject, int index) {
            const Question& shown = shownQuestion(ui, "utme", subject, index);
            const QList<QQuickItem*> now = ui.findAll("optionTile");
            if (now.size() != shown.options().size())
                return false;
            for (int i = 0; i < now.size(); ++i) {
                if (now[i]->property("optionText").toString() != shown.options().at(i).text())
                    return false;
            }
            QQuickItem* text = ui.find("questionText");
            return text && text->property("text").toString() == shown.text();
        };
        QVERIFY(showsQuestion(0, 0));
        press(ui, Qt::Key_N);
        QVERIFY(showsQuestion(0, 1));
        session->jump(4);
        ui.settle(1);
        QVERIFY(showsQuestion(0, 4));
        QVERIFY(clickItem(ui, ui.findAll("subjectTab").value(1)));
        QVERIFY(showsQuestion(1, 0));
        for (const QPointer<QQuickItem>& tile : tiles)
            QVERIFY2(tile && ui.findAll("optionTile").contains(tile.data()),
                     "an option tile was made again");
        QVERIFY2(firstBox && ui.findAll("paletteBox").value(0) == firstBox.data(),
                 "the palette was made again");
    }

    // Seconds count from the moment a question is shown, whole seconds per visit, and add up over
    // visits; each count is in the journal as it happens.
    void timeAccumulatesOverVisits() {
        UiHarness ui;
        QVERIFY(signedInFrame(ui));
        QVERIFY(openSession(ui, "utme", {{2, 2024}}, "practice", 10));
        SessionController* session = sessionOf(ui);
        QTest::qWait(1100); // on question 1: counted although no move came before
        press(ui, Qt::Key_N);
        QTest::qWait(1100);
        press(ui, Qt::Key_P);
        QCOMPARE(shownQuestion(ui, "utme", 0, 0).time(), std::optional<int>(1));
        QCOMPARE(shownQuestion(ui, "utme", 0, 1).time(), std::optional<int>(1));
        QTest::qWait(1100);
        press(ui, Qt::Key_N);
        QCOMPARE(shownQuestion(ui, "utme", 0, 0).time(), std::optional<int>(2));
        QCOMPARE(shownQuestion(ui, "utme", 0, 2).time(), std::nullopt);

        const auto pending = SessionJournal().pending();
        QVERIFY(pending);
        QCOMPARE(pending->sessionId, session->sessionId());
        const qint64 firstId = shownQuestion(ui, "utme", 0, 0).id();
        const auto entry =
            std::find_if(pending->entries.begin(), pending->entries.end(),
                         [&](const SessionJournal::Entry& e) { return e.questionId == firstId; });
        QVERIFY(entry != pending->entries.end());
        QCOMPARE(entry->seconds, 2);
    }

    // The exam hall's keys, and every control reached by Tab with its focus ring.
    void examHallKeys() {
        UiHarness ui;
        QVERIFY(signedInFrame(ui));
        QVERIFY(openSession(ui, "utme", {{2, 2024}}, "utme", 10));
        SessionController* session = sessionOf(ui);
        press(ui, Qt::Key_B);
        QCOMPARE(chosenTiles(ui), (QList<bool>{false, true, false, false}));
        press(ui, Qt::Key_D);
        QCOMPARE(chosenTiles(ui), (QList<bool>{false, false, false, true}));
        press(ui, Qt::Key_N);
        QCOMPARE(positionOf(ui), QString("2 of 10"));
        press(ui, Qt::Key_P, 2);
        QCOMPARE(positionOf(ui), QString("1 of 10"));
        // Y and Enter mean nothing outside the dialog.
        press(ui, Qt::Key_Y);
        press(ui, Qt::Key_Return);
        QVERIFY(!session->submitDialogOpen() && !session->submitting());
        for (Qt::Key cancel : {Qt::Key_R, Qt::Key_Escape}) {
            press(ui, Qt::Key_S);
            QVERIFY(ui.find("confirmSubmit"));
            // A choice key in the dialog changes nothing.
            press(ui, Qt::Key_A);
            QCOMPARE(chosenTiles(ui), (QList<bool>{false, false, false, true}));
            press(ui, cancel);
            QVERIFY(!session->submitDialogOpen());
            QVERIFY(!ui.find("confirmSubmit"));
        }
        // The keys still work after the dialog closed; Enter confirms (and 1 of 10 is too few).
        press(ui, Qt::Key_N);
        QCOMPARE(positionOf(ui), QString("2 of 10"));
        press(ui, Qt::Key_S);
        press(ui, Qt::Key_Return);
        QCOMPARE(ui.app()->holder<SnackBar>()->text(), kTooFew);

        // Tab reaches the app bar, the tabs, the options, the arrows, the report and the palette,
        // each showing its ring.
        QSet<QString> reached;
        for (int i = 0; i < 40; ++i) {
            press(ui, Qt::Key_Tab);
            QQuickItem* focused = ui.window()->activeFocusItem();
            QVERIFY(focused);
            reached << focused->objectName();
            // A control with a ring of its own shows it while it has the keyboard's focus.
            for (QQuickItem* child : focused->childItems()) {
                if (child->objectName() == "focusRing")
                    QVERIFY2(child->isVisible(), qPrintable(focused->objectName()));
            }
        }
        for (const char* name :
             {"leaveSession", "calculatorButton", "submitButton", "subjectTab", "optionTile",
              "previousButton", "nextButton", "reportChip", "paletteBox"})
            QVERIFY2(reached.contains(name), name);
    }

    // The report chip: a PNG of the page in "image.png" beside the database, shared with the
    // question's id; a second report replaces the file and shares the new picture.
    void reportSharesThePicture() {
        UiHarness ui;
        QVERIFY(signedInFrame(ui));
        QVERIFY(openSession(ui, "utme", {{3, 2024}}, "practice", 10));
        auto& shared = ui.profile().platform().share->shared;
        const QString file = QFileInfo(ui.profile().databasePath()).dir().filePath("image.png");

        for (int report = 0; report < 2; ++report) {
            const qint64 id = sessionOf(ui)->question().id();
            QVERIFY(clickItem(ui, ui.find("reportChip")));
            QTRY_COMPARE_WITH_TIMEOUT(shared.size(), report + 1, 10000);
            QCOMPARE(shared.last().subject, QString("Error report"));
            QCOMPARE(shared.last().text, QString("Question ID: %1").arg(id));
            QCOMPARE(shared.last().files, QStringList{file});
            QImage picture;
            QVERIFY(picture.loadFromData(shared.last().firstFile, "PNG"));
            QVERIFY(picture.width() >= 300 && picture.height() >= 300);
            press(ui, Qt::Key_N);
        }
        QVERIFY(shared[0].firstFile != shared[1].firstFile);
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), shared[1].firstFile);
    }

    // WAEC theory: "Theory" beside the picture, no SUBMIT, no tiles, the model answer on demand.
    void waecTheoryShowsModelAnswer() {
        UiHarness ui;
        QVERIFY(signedInFrame(ui));
        QVERIFY(openSession(ui, "waec", {{3, 2024}}, "theory"));
        SessionController* session = sessionOf(ui);
        QVERIFY(ui.find("theoryLabel"));
        QVERIFY(!ui.find("submitButton"));
        QVERIFY(ui.findAll("optionTile").isEmpty());
        QVERIFY(!ui.find("noOptions"));
        QQuickItem* header = ui.find("panelHeader");
        QVERIFY(header);
        QCOMPARE(header->property("text").toString(), QString("View Answer"));
        QVERIFY(!ui.find("answerText"));
        QVERIFY(clickItem(ui, header));
        QCOMPARE(ui.find("panelHeader")->property("text").toString(), QString("Answer"));
        QQuickItem* answer = ui.find("answerText");
        QVERIFY(answer);
        QCOMPARE(answer->property("text").toString(), session->question().answer());
        QVERIFY(!session->question().answer().isEmpty());
        press(ui, Qt::Key_S);
        QVERIFY(!session->submitDialogOpen());
        press(ui, Qt::Key_N);
        QVERIFY(!session->answerOpen());
        QCOMPARE(ui.find("panelHeader")->property("text").toString(), QString("View Answer"));
        QVERIFY(!SessionJournal().pending());
    }

    // A question without options, a picture that cannot be fetched and a subject without
    // questions block nothing: the page shows the rest, the keys go on, the empty subject says
    // so and is left out of the table.
    void brokenQuestionsAndEmptySubject() {
        UiHarness ui;
        QVERIFY(signedInFrame(ui));
        QVERIFY(openSession(ui, "utme", {{2, 2024}}, "practice", 4));
        QuestionSetHolder* holder = holderOf(ui, "utme");
        QList<Question> questions = holder->fetchedQuestions().at(0).questions;
        questions[0].setOptions({});
        QJsonObject json = questions[1].toJson();
        json["image"] = "no-such-picture.png";
        questions[1] = Question::fromJson(json);
        holder->setFetchQuestions(questions, 2, 2024);
        holder->setFetchQuestions({}, 4, 2024);
        ui.navigator()->go("/");
        ui.navigator()->push("/question", QVariantMap{{"questions_count", 4}});
        ui.settle();
        SessionController* session = sessionOf(ui);

        QVERIFY(ui.find("noOptions"));
        QVERIFY(ui.find("questionText"));
        press(ui, Qt::Key_A);
        QCOMPARE(session->answeredOfTotal(), std::make_pair(0, 4));
        press(ui, Qt::Key_N);
        QTRY_VERIFY_WITH_TIMEOUT(ui.find("imageFrame"), 5000);
        press(ui, Qt::Key_A);
        QCOMPARE(session->answeredOfTotal(), std::make_pair(1, 4));
        QCOMPARE(positionOf(ui), QString("2 of 4"));

        const QList<QQuickItem*> tabs = ui.findAll("subjectTab");
        QCOMPARE(tabs.size(), 2);
        QVERIFY(clickItem(ui, tabs[1]));
        QCOMPARE(session->subjectIndex(), 1);
        QVERIFY(ui.find("emptySubject"));
        QVERIFY(!ui.find("questionText"));
        press(ui, Qt::Key_S);
        QCOMPARE(ui.findAll("summaryRow").size(), 1);
        press(ui, Qt::Key_R);
        // Back on the first subject, its question is where it was.
        QVERIFY(clickItem(ui, ui.findAll("subjectTab")[0]));
        QCOMPARE(positionOf(ui), QString("2 of 4"));
    }

    // Leaving without submitting asks first, keeps the session in the journal and lets go of the
    // wake lock; the next start offers it back with its choices.
    void leaveAndResume() {
        UiHarness ui;
        QVERIFY(signedInFrame(ui));
        QVERIFY(openSession(ui, "utme", {{2, 2024}}, "utme", 10));
        auto* wakeLock = ui.profile().platform().wakeLock;
        QVERIFY(wakeLock->enabled);
        answerWithKeys(ui, 3);
        QVERIFY(clickItem(ui, ui.find("leaveSession")));
        QVERIFY(ui.find("confirmLeave"));
        press(ui, Qt::Key_R);
        QVERIFY(!ui.find("confirmLeave"));
        QCOMPARE(ui.navigator()->location(), QString("/question"));
        QVERIFY(clickItem(ui, ui.find("leaveSession")));
        press(ui, Qt::Key_Y);
        QCOMPARE(ui.navigator()->location(), QString("/"));
        QTRY_VERIFY(!wakeLock->enabled);
        const auto pending = SessionJournal().pending();
        QVERIFY(pending);
        QVERIFY(pending->clockUsedMs > 0);

        holderOf(ui, "utme")->clearFetchedQuestionsSelection();
        QVERIFY(ui.restart());
        ui.settle();
        QVERIFY(ui.find("resumeSession"));
        QVERIFY(!ui.find("resumeSummary")->property("text").toString().isEmpty());
        QVERIFY(clickItem(ui, ui.find("resumeSession")));
        ui.settle();
        QCOMPARE(ui.navigator()->location(), QString("/question"));
        SessionController* session = sessionOf(ui);
        QVERIFY(session);
        QCOMPARE(session->sessionId(), pending->sessionId);
        QCOMPARE(session->answeredOfTotal(), std::make_pair(3, 10));
        QVERIFY(session->timed());
        QVERIFY(session->clock()->usedMs() >= pending->clockUsedMs);
    }

    // The service fails the submission: the progress dialog closes, nothing is said, and the
    // session stays open with its choices and its journal; a second try is possible.
    void failedSubmissionKeepsEverything() {
        UiHarness ui;
        QVERIFY(signedInFrame(ui));
        QVERIFY(openSession(ui, "utme", {{2, 2024}}, "practice", 10));
        SessionController* session = sessionOf(ui);
        answerWithKeys(ui, 6);
        m_service.stop();
        bool sawSubmitting = false;
        bool sawProgress = false;
        connect(session, &SessionController::submittingChanged, this,
                [&] { sawSubmitting |= session->submitting(); });
        connect(ui.navigator(), &Navigator::dialogsChanged, this,
                [&] { sawProgress |= ui.navigator()->isLoadingOpen(); });
        press(ui, Qt::Key_S);
        press(ui, Qt::Key_Y);
        QTRY_VERIFY_WITH_TIMEOUT(sawSubmitting && !session->submitting(), 40000);
        QVERIFY(sawProgress);
        QVERIFY(!ui.app()->holder<SnackBar>()->isShown());
        QVERIFY(!session->submitted());
        QVERIFY(!ui.navigator()->isLoadingOpen());
        QCOMPARE(ui.navigator()->location(), QString("/question"));
        QCOMPARE(session->answeredOfTotal(), std::make_pair(6, 10));
        QCOMPARE(rowCount("utme_scores"), 0);
        QVERIFY(SessionJournal().pending());
        press(ui, Qt::Key_S);
        QVERIFY(session->submitDialogOpen());
    }
};

QTEST_MAIN(SessionScreenTest)
#include "test_session_screen.moc"
