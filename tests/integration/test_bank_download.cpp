// Bank downloads against the real service and the real database file, driven through a
// download tab as the screen drives it: what a tap stores (once per question and option, in one
// transaction), the markers it writes, tiles downloading side by side, failures that leave no
// marker and no partial bank, offline lists, and a downloaded subject sat and scored offline.
#include "helpers/database/database_helper.h"
#include "helpers/utils_helper.h"
#include "main/my_app.h"
#include "models/answer.h"
#include "models/user.h"
#include "providers/answer_provider.h"
#include "providers/question_provider.h"
#include "providers/user_provider.h"
#include "screens/download/download_tab.h"
#include "screens/global_components/snack_bar.h"
#include "services/api/question_api.h"
#include "services/api/subject_api.h"
#include "services/network/service_client.h"
#include "support/await.h"
#include "support/reference_service.h"
#include "support/screen_harness.h"

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTest>

using namespace std::chrono_literals;

namespace {

const QString kEmail = QStringLiteral("ada.obi@example.com");
const QString kPassword = QStringLiteral("practise-daily-1");

int countOf(const QString& sql, const QVariantList& args = {}) {
    return DBHelper::rawQuery(sql, args).value(0).value(QStringLiteral("n")).toInt();
}

// What the local bank holds of one subject: questions, their options, theory questions,
// markers, and whether the subject row is there.
struct Stored {
    int questions = 0;
    int options = 0;
    int theory = 0;
    int markers = 0;
    int subjectRows = 0;
    bool operator==(const Stored&) const = default;
};

Stored storedOf(const QString& track, qint64 subjectId) {
    Stored stored;
    stored.questions = countOf(
        QStringLiteral("SELECT COUNT(*) AS n FROM %1_questions WHERE subject_id = ?").arg(track),
        {subjectId});
    stored.options = countOf(QStringLiteral("SELECT COUNT(*) AS n FROM %1_options o JOIN "
                                            "%1_questions q ON q.sid = o.question_id "
                                            "WHERE q.subject_id = ?")
                                 .arg(track),
                             {subjectId});
    stored.theory = countOf(
        QStringLiteral("SELECT COUNT(*) AS n FROM waec_theory_questions WHERE subject_id = ?"),
        {subjectId});
    stored.markers =
        countOf(QStringLiteral(
                    "SELECT COUNT(*) AS n FROM downloads WHERE exam_type = ? AND subject_id = ?"),
                {track, subjectId});
    stored.subjectRows =
        countOf(QStringLiteral("SELECT COUNT(*) AS n FROM subjects WHERE sid = ?"), {subjectId});
    return stored;
}

QString describe(const Stored& s) {
    return QStringLiteral("questions %1, options %2, theory %3, markers %4, subject rows %5")
        .arg(s.questions)
        .arg(s.options)
        .arg(s.theory)
        .arg(s.markers)
        .arg(s.subjectRows);
}

const DownloadTile& tileOf(DownloadTab& tab, qint64 subjectId) {
    const int row = tab.tiles()->rowOf(subjectId);
    Q_ASSERT(row >= 0);
    return tab.tiles()->tiles().at(row);
}

QString subtitleOf(DownloadTab& tab, qint64 subjectId) {
    const int row = tab.tiles()->rowOf(subjectId);
    return tab.tiles()->data(tab.tiles()->index(row), DownloadTileModel::SubtitleRole).toString();
}

void tap(DownloadTab& tab, qint64 subjectId) {
    tab.tap(tab.tiles()->rowOf(subjectId));
}

bool idle(DownloadTab& tab) {
    for (const DownloadTile& tile : tab.tiles()->tiles()) {
        if (tile.running > 0)
            return false;
    }
    return true;
}

} // namespace

class BankDownloadTest : public QObject {
    Q_OBJECT
    ReferenceService m_service;
    QString m_token;
    QList<Subject> m_utme;
    qint64 m_waecWithTheory = 0;

    // The subject's bank as the service serves it: questions and options (objective), theory.
    Stored served(const QString& track, qint64 subjectId) {
        Stored bank;
        const QList<Question> objective =
            await(QuestionApi::getBySubjectId(*Track::byName(track), subjectId, m_token));
        bank.questions = int(objective.size());
        for (const Question& question : objective)
            bank.options += int(question.options().size());
        if (track == "waec")
            bank.theory =
                int(await(QuestionApi::getTheoryQuestionsBySubjectID(subjectId, m_token)).size());
        return bank;
    }

    // A tab of the track, loaded, in a profile signed in with the seed account's token.
    void openTab(UiHarness& ui, DownloadTab& tab, const QString& track) {
        ui.prepare();
        QVERIFY(await(User::addAuthToken(m_token)) > 0);
        tab.setTrack(track);
        await(tab.loadTask());
        QVERIFY(!tab.loading());
    }

private slots:
    // A test that stopped the service and failed before starting it again leaves it running.
    void init() {
        if (!m_service.isRunning())
            QVERIFY2(m_service.start(), qPrintable(m_service.error()));
    }

    void initTestCase() {
        DownloadTab::setStepPause(0ms);
        QVERIFY2(m_service.start(), qPrintable(m_service.error()));
        const ServiceReply reply = await(ServiceClient::post(
            "/api/login", HeaderSet::AnonymousJson, {},
            QJsonDocument(QJsonObject{{"email", kEmail}, {"password", kPassword}})));
        m_token = ServiceClient::expect(reply, 200, "login").toObject().value("token").toString();
        QVERIFY(!m_token.isEmpty());
        m_utme = await(SubjectApi::getByQuestionType("utme", m_token));
        QVERIFY(m_utme.size() >= 2);
        for (const Subject& subject : await(SubjectApi::getByQuestionType("waec", m_token))) {
            const bool theory =
                !await(QuestionApi::getTheoryQuestionsBySubjectID(subject.id(), m_token)).isEmpty();
            const bool objective =
                !await(QuestionApi::getBySubjectId(Track::waec(), subject.id(), m_token)).isEmpty();
            if (theory && objective && !m_waecWithTheory)
                m_waecWithTheory = subject.id();
        }
        // (Every seeded WAEC subject has theory; one without is served in test_download_failures.)
        QVERIFY2(m_waecWithTheory, "the seed needs a WAEC subject with theory questions");
    }

    // Tapping again while the first download runs starts a second one: the bank still holds
    // each question and option once, two markers are written, and the tile shows the age of
    // the first. The bank travelled compressed, in as many bytes as the tile announced.
    void twoTapsWhileDownloadingStoreEachRowOnce() {
        UiHarness ui;
        DownloadTab tab;
        openTab(ui, tab, "utme");
        const qint64 subject = m_utme.first().id();
        const Stored expected = served("utme", subject);
        QVERIFY(expected.questions > 0 && expected.options > 0);
        QVERIFY(tileOf(tab, subject).bankBytes > 0);
        QVERIFY(!tileOf(tab, subject).sizeText().isEmpty());
        QCOMPARE(subtitleOf(tab, subject), "Download");

        tap(tab, subject);
        QVERIFY(tileOf(tab, subject).downloading);
        QCOMPARE(subtitleOf(tab, subject), "Downloading 1 of 2");
        tap(tab, subject);
        QCOMPARE(tileOf(tab, subject).running, 2);
        QTRY_VERIFY_WITH_TIMEOUT(idle(tab), 60000);

        const Stored stored = storedOf("utme", subject);
        QVERIFY2(stored == (Stored{expected.questions, expected.options, 0, 2, 1}),
                 qPrintable(describe(stored)));
        const DownloadTile& tile = tileOf(tab, subject);
        QVERIFY(tile.downloaded && !tile.downloading && tile.failure.isEmpty());
        QCOMPARE(tile.idleText, "Download Complete");
        const Row first = DBHelper::rawQuery("SELECT * FROM downloads ORDER BY id LIMIT 1").first();
        QCOMPARE(tile.marker.toMap().value("id"), first.value("id"));
        QCOMPARE(subtitleOf(tab, subject),
                 "Downloaded " + UtilsHelper::timeAgo(first.value("created_at").toString()));
        // The bar followed the bytes as they travelled: the compressed size the tile announced.
        QCOMPARE(tile.counter->bytesReceived.load(), tile.bankBytes);
        QCOMPARE(tile.progress, 1.0);
        // The bank travels compressed, in the bytes the tile announced.
        QNetworkRequest request(
            UtilsHelper::kHTTP("/api/utme/questions/subject/" + QString::number(subject)));
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(m_service.certificateFile());
        request.setSslConfiguration(ssl);
        request.setRawHeader("Authorization", m_token.toUtf8());
        QNetworkReply* reply = ServiceClient::network().get(request);
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 30000);
        QCOMPARE(reply->rawHeader("Content-Encoding"), QByteArray("gzip"));
        QVERIFY(tile.bankBytes < tile.jsonBytes / 3);
        reply->deleteLater();

        // Downloaded now: a tap only says so.
        tap(tab, subject);
        QVERIFY(!tileOf(tab, subject).downloading);
        QCOMPARE(rootHolder<SnackBar>()->text(),
                 m_utme.first().name() + " questions are now accessible offline");
        QVERIFY(rootHolder<SnackBar>()->success());
        QCOMPARE(storedOf("utme", subject).markers, 2);
    }

    void waecDownloadsBringTheirTheory() {
        UiHarness ui;
        DownloadTab tab;
        openTab(ui, tab, "waec");
        const qint64 subject = m_waecWithTheory;
        const Stored expected = served("waec", subject);
        QVERIFY(expected.theory > 0);

        tap(tab, subject);
        QTRY_VERIFY_WITH_TIMEOUT(idle(tab), 60000);
        const Stored stored = storedOf("waec", subject);
        QVERIFY2(stored == (Stored{expected.questions, expected.options, expected.theory, 1, 1}),
                 qPrintable(describe(stored)));
        QVERIFY(tileOf(tab, subject).downloaded);
    }

    void twoTilesDownloadAtOnce() {
        UiHarness ui;
        DownloadTab tab;
        openTab(ui, tab, "utme");
        const qint64 first = m_utme[0].id();
        const qint64 second = m_utme[1].id();
        tap(tab, first);
        tap(tab, second);
        QVERIFY(tileOf(tab, first).downloading && tileOf(tab, second).downloading);
        QTRY_VERIFY_WITH_TIMEOUT(idle(tab), 60000);
        for (const qint64 subject : {first, second}) {
            const Stored expected = served("utme", subject);
            const Stored stored = storedOf("utme", subject);
            QVERIFY2(stored == (Stored{expected.questions, expected.options, 0, 1, 1}),
                     qPrintable(describe(stored)));
            QVERIFY(tileOf(tab, subject).downloaded);
        }
    }

    // Offline a tab lists only what the local bank holds; a downloaded subject says so when
    // tapped. A track with nothing local shows no tile and no failure (only its notes).
    void offlineTabsListOnlyLocalSubjects() {
        UiHarness ui;
        DownloadTab online;
        openTab(ui, online, "utme");
        const Subject subject = m_utme[1];
        tap(online, subject.id());
        QTRY_VERIFY_WITH_TIMEOUT(idle(online), 60000);

        ui.profile().platform().connectivity->status = platform::ConnectivityStatus::None;
        DownloadTab utme;
        utme.setTrack("utme");
        await(utme.loadTask());
        QCOMPARE(utme.tiles()->count(), 1);
        QCOMPARE(utme.tiles()->tiles().first().subject.id(), subject.id());
        QVERIFY(utme.tiles()->tiles().first().downloaded);
        QCOMPARE(utme.tiles()->tiles().first().sizeText(), QString());
        utme.tap(0);
        QCOMPARE(rootHolder<SnackBar>()->text(),
                 subject.name() + " questions are now accessible offline");

        rootHolder<SnackBar>()->hide();
        DownloadTab waec;
        waec.setTrack("waec");
        await(waec.loadTask());
        QCOMPARE(waec.tiles()->count(), 0);
        QCOMPARE(waec.loadFailure(), QString());
        QVERIFY(!rootHolder<SnackBar>()->isShown());
    }

    // The service gone: no marker, no rows, the reason on the tile, and the next tap (with the
    // service back) downloads.
    void aFailedDownloadCanBeTriedAgain() {
        UiHarness ui;
        DownloadTab tab;
        openTab(ui, tab, "utme");
        const qint64 subject = m_utme[0].id();
        const Stored before = storedOf("utme", subject);
        QCOMPARE(before.questions + before.markers, 0);
        m_service.stop();
        tap(tab, subject);
        QTRY_VERIFY_WITH_TIMEOUT(idle(tab), 60000);
        QVERIFY2(storedOf("utme", subject) == before,
                 qPrintable(describe(storedOf("utme", subject))));
        const DownloadTile& failed = tileOf(tab, subject);
        QVERIFY(!failed.downloaded && !failed.failure.isEmpty());
        QVERIFY2(subtitleOf(tab, subject).startsWith("Download failed: "),
                 qPrintable(subtitleOf(tab, subject)));
        QVERIFY(subtitleOf(tab, subject).endsWith(". Tap to try again"));
        QVERIFY(tab.tiles()
                    ->data(tab.tiles()->index(tab.tiles()->rowOf(subject)),
                           DownloadTileModel::FailedRole)
                    .toBool());

        QVERIFY2(m_service.start(), qPrintable(m_service.error()));
        tap(tab, subject);
        QTRY_VERIFY_WITH_TIMEOUT(idle(tab), 60000);
        QVERIFY(tileOf(tab, subject).downloaded);
        QCOMPARE(storedOf("utme", subject).markers, 1);
    }

    // Writing stops half-way through the options (as when the disk fills or the program is
    // closed): nothing of the subject stays, not even its questions, and no marker is written.
    void anInterruptedStoreLeavesNoPartialBank() {
        UiHarness ui;
        DownloadTab tab;
        openTab(ui, tab, "utme");
        const qint64 subject = m_utme[0].id();
        const Stored expected = served("utme", subject);
        const Stored before = storedOf("utme", subject);
        DBHelper::rawQuery(
            QStringLiteral("CREATE TRIGGER stop_half_way BEFORE INSERT ON utme_options "
                           "WHEN (SELECT COUNT(*) FROM utme_options) >= %1 "
                           "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END")
                .arg(expected.options / 2));
        tap(tab, subject);
        QTRY_VERIFY_WITH_TIMEOUT(idle(tab), 60000);
        QVERIFY2(storedOf("utme", subject) == before,
                 qPrintable(describe(storedOf("utme", subject))));
        QCOMPARE(countOf("SELECT COUNT(*) AS n FROM utme_questions"), 0);
        QCOMPARE(tileOf(tab, subject).failure, "The questions could not be saved on this computer");
        QVERIFY(!tileOf(tab, subject).downloaded);

        DBHelper::rawQuery("DROP TRIGGER stop_half_way");
        tap(tab, subject);
        QTRY_VERIFY_WITH_TIMEOUT(idle(tab), 60000);
        QCOMPARE(storedOf("utme", subject).questions, expected.questions);
    }

    // Sign in, download a subject, lose the service, then sit one of its papers from the local
    // bank and have the device score it.
    void aDownloadedSubjectIsSatAndScoredOffline() {
        UiHarness ui;
        ui.prepare();
        QCOMPARE(await(rootHolder<UserProvider>()->loginTask(kEmail, kPassword)), QString());
        DownloadTab tab;
        tab.setTrack("utme");
        await(tab.loadTask());
        const Subject subject = m_utme[0];
        QVERIFY(!subject.years().isEmpty());
        const int year = subject.years().first();
        tap(tab, subject.id());
        QTRY_VERIFY_WITH_TIMEOUT(idle(tab), 60000);
        QVERIFY(tileOf(tab, subject.id()).downloaded);
        const int paperSize = int(await(QuestionApi::getQuestionsBySubjectAndYear(
                                            Track::utme(), subject.id(), year, m_token))
                                      .size());
        QVERIFY(paperSize >= 3);

        m_service.stop();
        ui.profile().platform().connectivity->status = platform::ConnectivityStatus::None;
        QuestionProvider questions(nullptr);
        QCOMPARE(await(questions.getQuestionsBySubjectAndYearTask(subject.id(), year)), paperSize);
        QList<Question> paper = questions.fetchedQuestions().first().questions;
        // Two right, one wrong, the rest left unanswered.
        QList<Answer> answers;
        for (int i = 0; i < paper.size(); ++i) {
            Question& question = paper[i];
            if (i < 3) {
                const auto& options = question.options();
                const auto pick =
                    std::find_if(options.begin(), options.end(),
                                 [i](const Option& o) { return o.isCorrect() == (i < 2); });
                QVERIFY(pick != options.end());
                question.setSelectedOption(*pick);
                question.setTime(20);
            }
            answers << Answer::fromSession(question);
        }
        AnswerProvider scoring(nullptr);
        QVERIFY(await(scoring.insertTask(answers, {QString::number(subject.id())})));
        const Rows scores = DBHelper::rawQuery("SELECT score, subject_id FROM utme_scores");
        QCOMPARE(scores.size(), 1);
        QCOMPARE(scores.first().value("subject_id").toLongLong(), subject.id());
        QCOMPARE(scores.first().value("score").toInt(), qRound(200.0 / paperSize));
        QVERIFY2(m_service.start(), qPrintable(m_service.error()));
    }

    // The page closed while the bank sizes were asked for: the answer finds its holder gone
    // and is dropped (here a refusal, as nobody is signed in).
    void bankSizesOutliveTheirHolder() {
        UiHarness ui;
        ui.prepare();
        auto holder = std::make_unique<QuestionProvider>(nullptr);
        QCoro::Task<QHash<qint64, BankSize>> sizes = holder->getBankSizesTask();
        holder.reset();
        QVERIFY(await(std::move(sizes)).isEmpty());
    }
};

QTEST_MAIN(BankDownloadTest)
#include "test_bank_download.moc"
