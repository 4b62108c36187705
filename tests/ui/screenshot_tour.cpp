// Writes PNGs of the shell's screens (the track homes and set-up screens among them), each in the
// light and the dark theme and at the desktop (1280x720) and mobile (400x800) sizes, and of the
// page of bank questions (one per kind of markup) at those widths, as tall as the page, using the
// real QML module offscreen against the reference service. Usage: studyquill_screenshots DIR
// [PREFIX] (only the files whose names begin with PREFIX, e.g. "dashboard")
#include "main/constants.h"
#include "providers/forum_provider.h"
#include "providers/study_note_provider.h"
#include "providers/user_provider.h"
#include "providers/wwtbam_provider.h"
#include "routes/navigator.h"
#include "screens/challenge/challenge_round.h"
#include "screens/download/download_tab.h"
#include "services/api/wwtbam_api.h"
#include "support/reference_service.h"
#include "support/screen_harness.h"
#include "support/session_screen_fixture.h"
#include "ui/score_shots.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace {

struct Shot {
    QString name;
    std::function<void(UiHarness&)> prepare;
    bool laptop = false;     // also at 1024x768, where the dashboard's cards wrap
    bool narrowOnly = false; // a dialog of the narrow layout only
};

// Signs in with a seed account of the reference service, as the login screen does.
void signIn(UiHarness& ui) {
    QCoro::waitFor(ui.app()->holder<UserProvider>()->loginTask(
        QStringLiteral("ada.obi@example.com"), QStringLiteral("practise-daily-1")));
    ui.navigator()->go(QStringLiteral("/"));
}

// Waits until the named item shows (a list that comes from the service); says so when it never
// does, and the picture shows the screen as it is.
void waitFor(UiHarness& ui, const char* name) {
    const bool shown = QTest::qWaitFor(
        [&] {
            ui.settle(1);
            return ui.find(QString::fromLatin1(name)) != nullptr;
        },
        15000);
    if (!shown)
        std::fprintf(stderr, "%s never showed\n", name);
}

// The UTME statistics offline (the store's figures, with the earlier days of this device).
void openStatistics(UiHarness& ui) {
    signIn(ui);
    score_shots::sitSessions(ui);
    ui.profile().platform().connectivity->status = platform::ConnectivityStatus::None;
    ui.navigator()->push("/utme/statistics");
    waitFor(ui, "statsSummary");
    QTest::qWait(300);
}

// Opens the expandable card of that name, as a press on its header would.
void openCard(UiHarness& ui, const char* name) {
    waitFor(ui, name);
    if (QQuickItem* card = ui.find(QString::fromLatin1(name)))
        card->setProperty("open", true);
    ui.settle();
}

// A picture for the forum's shots: a timetable drawn as a student might photograph it.
QString forumPicture(const QString& dir, const QString& name, const QColor& colour) {
    QImage image(480, 300, QImage::Format_RGB32);
    image.fill(QColor("#fffdf5"));
    QPainter painter(&image);
    painter.setPen(QPen(colour, 4));
    for (int row = 0; row < 5; ++row)
        painter.drawLine(30, 50 + row * 50, 450, 50 + row * 50);
    painter.setBrush(colour.lighter(160));
    painter.drawRoundedRect(40, 62, 160, 28, 6, 6);
    painter.drawRoundedRect(220, 112, 200, 28, 6, 6);
    painter.drawRoundedRect(90, 162, 240, 28, 6, 6);
    painter.end();
    const QString path = dir + "/" + name;
    image.save(path, "PNG");
    return path;
}

// A post with a picture and two comments (one only a picture), written once per run by two
// seed accounts; the shots then open it signed in as a third reader.
Article forumPost(UiHarness& ui) {
    static std::optional<Article> made;
    static QTemporaryDir pictures;
    if (made)
        return *made;
    UserProvider* users = ui.app()->holder<UserProvider>();
    ArticleProvider* articles = ui.app()->holder<ArticleProvider>();
    CommentProvider* comments = ui.app()->holder<CommentProvider>();
    QCoro::waitFor(users->loginTask("tunde.bello@example.com", "past-questions-2"));
    Article article;
    article.setTitle(QStringLiteral("My revision timetable for the last four weeks"));
    article.setContent(QStringLiteral(
        "Mornings for Mathematics and Physics, afternoons for Chemistry, and one full past paper "
        "every Saturday under exam conditions. Here is the timetable on my wall."));
    article.setPickedFile(forumPicture(pictures.path(), "timetable.png", QColor("#2e7d32")));
    made = QCoro::waitFor(articles->insertTask(article));
    if (!made) {
        std::fprintf(stderr, "the forum post was not stored: %s\n",
                     qPrintable(articles->lastFailure()));
        return {};
    }
    Comment text;
    text.setArticleId(made->id());
    text.setContent(QStringLiteral("Saturdays under exam conditions helped me most. Thanks!"));
    QCoro::waitFor(users->loginTask("ada.obi@example.com", "practise-daily-1"));
    QCoro::waitFor(comments->insertTask(text));
    Comment picture;
    picture.setArticleId(made->id());
    picture.setPickedFile(forumPicture(pictures.path(), "mine.png", QColor("#1565c0")));
    QCoro::waitFor(comments->insertTask(picture));
    users->logout();
    return *made;
}

// Chooses a row of a drop-down as a click on it would.
void choose(UiHarness& ui, const char* dropdown, int row) {
    waitFor(ui, dropdown);
    if (QQuickItem* box = ui.find(QString::fromLatin1(dropdown)))
        QMetaObject::invokeMethod(box, "activated", Q_ARG(int, row));
    ui.settle();
}

// A set-up screen, signed in, with subjects chosen in its first `filled` pickers.
void setUp(UiHarness& ui, const QString& path, int filled) {
    signIn(ui);
    ui.navigator()->push(path);
    for (int slot = 1; slot <= filled; ++slot)
        choose(ui, qPrintable(QStringLiteral("subject%1").arg(slot)), slot - 1);
}

// Gives the keyboard focus, as Tab does, to the first of these controls on the screen, so that
// the shot shows the focus ring.
void focusOn(UiHarness& ui, const QStringList& names) {
    ui.settle();
    for (const QString& name : names) {
        if (QQuickItem* item = ui.find(name)) {
            item->forceActiveFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// The first subject tile of the download screen's visible tab, once the list has come.
QString firstTile(UiHarness& ui) {
    QString name;
    const bool listed = QTest::qWaitFor(
        [&] {
            ui.settle(1);
            for (QQuickItem* item : ui.visibleItems()) {
                if (item->objectName().startsWith(QLatin1String("tile_"))) {
                    name = item->objectName();
                    return true;
                }
            }
            return false;
        },
        30000);
    if (!listed)
        std::fprintf(stderr, "the download screen listed no subject\n");
    return name;
}

// The download screen with its first tile downloading (`finished` false: caught half-way, its
// bar past the bytes) or downloaded.
void downloadFirstTile(UiHarness& ui, bool finished) {
    signIn(ui);
    ui.navigator()->push("/download");
    const QString tile = firstTile(ui);
    // A long pause between the steps holds the tile in the middle of its download.
    DownloadTab::setStepPause(finished ? std::chrono::milliseconds(0)
                                       : std::chrono::milliseconds(5000));
    ui.click(tile);
    const bool reached = QTest::qWaitFor(
        [&] {
            ui.settle(1);
            QQuickItem* item = ui.find(tile);
            const QString subtitle = item ? item->property("subtitle").toString() : QString();
            return finished ? subtitle.startsWith(QLatin1String("Downloaded "))
                            : item && item->property("progress").toReal() >= 0.5;
        },
        60000);
    if (!reached)
        std::fprintf(stderr, "the download never reached the state to show\n");
}

// Signed in with Ada's challenge subjects (Mathematics, Physics, Chemistry) saved, and a few
// points this month so that the ranking has her in it.
void challengeReady(UiHarness& ui) {
    signIn(ui);
    UserProvider* users = ui.app()->holder<UserProvider>();
    User user = users->user().value_or(User());
    user.setUtmeSubject(1, qint64(2));
    user.setUtmeSubject(2, qint64(3));
    user.setUtmeSubject(3, qint64(12));
    QCoro::waitFor(users->updateTask(user));
    const QString token = QCoro::waitFor(User::getAuthToken());
    for (int i = 0; i < 3; ++i)
        QCoro::waitFor(WWTBAMApi::addPoints(ChallengeTrack::utme(), token, 1));
}

// The UTME game asking its first question; its round.
ChallengeRound* openGame(UiHarness& ui) {
    challengeReady(ui);
    QCoro::waitFor(ui.app()->holder<WWTBAMProvider>()->getQuestionsTask());
    ui.navigator()->push(QStringLiteral("/utme/wwtbam"));
    waitFor(ui, "challengeOption3");
    // The question fades in over a second.
    (void)QTest::qWaitFor(
        [&] {
            QQuickItem* play = ui.find(QStringLiteral("challengeQuestion"));
            return play && play->opacity() >= 1.0;
        },
        3000);
    // The question's formulas are typeset off the UI thread.
    if (!QTest::qWaitFor(
            [&] {
                ui.settle(1);
                return ui.imagesReady();
            },
            30000))
        std::fprintf(stderr, "a formula of the game never arrived\n");
    QQuickItem* screen = ui.find(QStringLiteral("challengeScreen"));
    return screen
               ? qobject_cast<ChallengeRound*>(qvariant_cast<QObject*>(screen->property("round")))
               : nullptr;
}

// A pick on the game's first question: the right option or another; `reveal` waits through
// the suspense into the flashing reveal.
void pickInGame(UiHarness& ui, bool right, bool reveal) {
    ChallengeRound* round = openGame(ui);
    if (!round) {
        std::fprintf(stderr, "the game did not open\n");
        return;
    }
    const int correct = round->correctPosition();
    round->pick(right ? correct : (correct + 2) % 4);
    QTest::qWait(reveal ? 3700 : 400);
}

struct Size {
    QString name;
    int width;
    int height;
};

// The page of bank questions, signed in, once every sample, formula and picture is there, in a
// window as tall as the page.
bool grabQuestions(const Size& size, int theme, const QString& file) {
    UiHarness ui(size.width, size.height, theme);
    ui.prepare();
    QCoro::waitFor(ui.app()->holder<UserProvider>()->loginTask(
        QStringLiteral("ada.obi@example.com"), QStringLiteral("practise-daily-1")));
    if (!ui.loadPage(QStringLiteral("qrc:/qt/qml/Studyquill/qml/render/MarkupSamplesPage.qml"))) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(ui.error()));
        return false;
    }
    QQuickItem* page = qobject_cast<QQuickView*>(ui.window())->rootObject();
    auto ready = [&] {
        ui.settle(1);
        return page->property("sampleCount").toInt() > 0 && ui.imagesReady();
    };
    if (!QTest::qWaitFor(ready, 120000)) {
        std::fprintf(stderr, "%s: the samples, formulas or picture never arrived\n",
                     qPrintable(file));
        return false;
    }
    ui.window()->resize(
        size.width, std::max(size.height, int(std::ceil(page->property("fullHeight").toReal()))));
    if (!QTest::qWaitFor(ready, 120000)) {
        std::fprintf(stderr, "%s: the formulas were not drawn again\n", qPrintable(file));
        return false;
    }
    ui.settle(3);
    if (!ui.window()->grabWindow().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

// The first question of the subject shown that `wanted` picks, or 0.
int firstWhere(UiHarness& ui, const QString& track,
               const std::function<bool(const Question&)>& wanted) {
    SessionController* session = session_screen::sessionOf(ui);
    const auto& sets = session_screen::holderOf(ui, track)->fetchedQuestions();
    const QList<Question>& questions = sets.at(session->subjectIndex()).questions;
    for (int i = 0; i < questions.size(); ++i) {
        if (wanted(questions[i]))
            return i;
    }
    return 0;
}

struct SessionShot {
    QString name;
    QString track;
    QList<Paper> papers;
    QString mode;
    // Moves to the question to show and opens what the picture is about.
    std::function<void(UiHarness&, SessionController*)> arrange;
};

// The question session screens: practice on a picture, the test with its count-down on a
// formula, WAEC theory with the answer open, post-UTME on an open passage, the confirmation
// dialog and the calculator over a table.
int grabSessions(const QDir& out, const Size& size, int theme, const QString& only) {
    const QList<SessionShot> shots = {
        {"session-practice",
         "utme",
         {{2, 2024}, {3, 2024}},
         "practice",
         [](UiHarness& ui, SessionController* s) {
             s->selectSubject(1);
             s->jump(
                 firstWhere(ui, "utme", [](const Question& q) { return !q.image().isEmpty(); }));
             s->choose(2);
         }},
        {"session-cbt",
         "utme",
         {{8, 2024}, {2, 2024}, {3, 2024}, {12, 2024}},
         "utme",
         [](UiHarness& ui, SessionController* s) {
             for (int i = 0; i < 12; ++i) {
                 s->choose(i % 4);
                 s->next();
             }
             s->selectSubject(1);
             s->jump(firstWhere(ui, "utme", [](const Question& q) {
                 return q.text().contains(QLatin1String("\\frac"));
             }));
             s->choose(1);
         }},
        {"session-waec-theory",
         "waec",
         {{3, 2024}},
         "theory",
         [](UiHarness&, SessionController* s) { s->toggleAnswer(); }},
        {"session-putme",
         "putme",
         {{8, 2025}},
         "objective",
         [](UiHarness& ui, SessionController* s) {
             s->jump(
                 firstWhere(ui, "putme", [](const Question& q) { return !q.article().isEmpty(); }));
             s->togglePassage();
         }},
        {"session-confirm",
         "utme",
         {{2, 2024}, {3, 2024}},
         "utme",
         [](UiHarness&, SessionController* s) {
             for (int i = 0; i < 25; ++i) {
                 s->choose(i % 4);
                 s->next();
             }
             s->askSubmit();
         }},
        {"session-calculator",
         "utme",
         {{2, 2024}},
         "utme",
         [](UiHarness& ui, SessionController* s) {
             s->jump(
                 firstWhere(ui, "utme", [](const Question& q) { return !q.qTable().isEmpty(); }));
             ui.settle();
             ui.click(QStringLiteral("calculatorButton"));
             ui.settle();
             for (char key : {'1', '2', '*', '1', '5', '+', '8'})
                 QTest::keyClick(ui.window(), key);
         }},
    };
    int failures = 0;
    for (const SessionShot& shot : shots) {
        if (!shot.name.startsWith(only))
            continue;
        UiHarness ui(size.width, size.height, theme);
        if (!session_screen::signedInFrame(ui) ||
            !session_screen::openSession(ui, shot.track, shot.papers, shot.mode)) {
            std::fprintf(stderr, "%s: the session did not open\n", qPrintable(shot.name));
            ++failures;
            continue;
        }
        shot.arrange(ui, session_screen::sessionOf(ui));
        ui.settle(6);
        if (!QTest::qWaitFor(
                [&] {
                    ui.settle(1);
                    return ui.imagesReady();
                },
                60000))
            std::fprintf(stderr, "%s: a formula or picture never arrived\n", qPrintable(shot.name));
        QTest::qWait(600); // the page's slide and the palette's scroll
        ui.settle(3);
        const QString file =
            out.filePath(QStringLiteral("%1-%2-%3.png")
                             .arg(shot.name, size.name,
                                  theme ? QStringLiteral("dark") : QStringLiteral("light")));
        if (!ui.window()->grabWindow().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            ++failures;
            continue;
        }
        std::printf("%s\n", qPrintable(file));
    }
    return failures;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A QApplication: the statistics' charts draw through the graphics view.
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIR [NAME-PREFIX]\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Only the pictures whose names begin with this ("session", "questions", …).
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // Question pictures are cached in a folder of this run, not the user's cache.
    const QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    ReferenceService service;
    if (!service.start()) {
        std::fprintf(stderr, "the reference service did not start: %s\n",
                     qPrintable(service.error()));
        return 1;
    }

    const QList<Shot> shots = {
        {"dashboard-signed-out", [](UiHarness&) {}, true},
        {"dashboard-signed-in", [](UiHarness& ui) { signIn(ui); }, true},
        {"entry", [](UiHarness& ui) { ui.navigator()->push("/entry"); }},
        {"login", [](UiHarness& ui) { ui.navigator()->push("/login"); }},
        {"registration", [](UiHarness& ui) { ui.navigator()->push("/register"); }},
        {"settings",
         [](UiHarness& ui) {
             signIn(ui);
             ui.navigator()->push("/settings");
         }},
        {"download-before",
         [](UiHarness& ui) {
             signIn(ui);
             ui.navigator()->push("/download");
             firstTile(ui);
         }},
        {"download-during", [](UiHarness& ui) { downloadFirstTile(ui, false); }},
        {"download-after", [](UiHarness& ui) { downloadFirstTile(ui, true); }},
        {"unknown-route", [](UiHarness& ui) { ui.navigator()->push("/utme/leaderboard"); }},
        {"utme-home",
         [](UiHarness& ui) {
             signIn(ui);
             ui.navigator()->push("/utme");
         }},
        {"waec-home",
         [](UiHarness& ui) {
             signIn(ui);
             ui.navigator()->push("/waec");
         }},
        {"post-utme-home",
         [](UiHarness& ui) {
             signIn(ui);
             ui.navigator()->push("/post-utme");
         }},
        {"practice-setup", [](UiHarness& ui) { setUp(ui, "/utme/practice", 1); }},
        {"cbt-setup", [](UiHarness& ui) { setUp(ui, "/utme/cbt", 4); }},
        {"post-utme-setup",
         [](UiHarness& ui) {
             signIn(ui);
             ui.navigator()->push("/putme/institution-faculty-selection");
             choose(ui, "institution", 0);
             choose(ui, "faculty", 0);
             choose(ui, "subject1", 0);
         }},
        {"challenge-dialog",
         [](UiHarness& ui) {
             challengeReady(ui);
             ui.navigator()->push("/utme");
             waitFor(ui, "menu_game");
             ui.click(QStringLiteral("menu_game"));
             waitFor(ui, "continueChallenge");
         }},
        {"challenge-asking", [](UiHarness& ui) { openGame(ui); }},
        {"challenge-picked", [](UiHarness& ui) { pickInGame(ui, false, false); }},
        {"challenge-reveal-right", [](UiHarness& ui) { pickInGame(ui, true, true); }},
        {"challenge-reveal-wrong", [](UiHarness& ui) { pickInGame(ui, false, true); }},
        {"challenge-picker",
         [](UiHarness& ui) {
             challengeReady(ui);
             ui.navigator()->push("/utme/wwtbam-subject-picker");
             waitFor(ui, "challengeSubmit");
         }},
        {"leaderboard",
         [](UiHarness& ui) {
             challengeReady(ui);
             ui.navigator()->push("/utme/leaderboard");
             waitFor(ui, "lastWinner");
         }},
        {"study-notes",
         [](UiHarness& ui) {
             ui.navigator()->push("/");
             QCoro::waitFor(ui.app()->holder<StudyNoteProvider>()->getSubjectsTask());
             ui.navigator()->push("/study-note");
             openCard(ui, "readingCard1");
             openCard(ui, "chapterCard0");
             QTest::qWait(1500); // the formulas are typeset
         }},
        {"literature",
         [](UiHarness& ui) {
             QCoro::waitFor(ui.app()->holder<LiteratureSummaryProvider>()->getLiteraturesTask());
             ui.navigator()->push("/literature-summary");
             openCard(ui, "readingCard0");
             openCard(ui, "chapterCard0");
         }},
        {"forum-list",
         [](UiHarness& ui) {
             forumPost(ui);
             signIn(ui);
             QCoro::waitFor(ui.app()->holder<ArticleProvider>()->getAllTask());
             ui.navigator()->push("/articles");
         }},
        {"forum-post",
         [](UiHarness& ui) {
             const Article post = forumPost(ui);
             signIn(ui);
             ui.navigator()->push("/article-details", QVariant::fromValue(post));
             QTest::qWait(1500); // the pictures arrive
         }},
        {"forum-post-form",
         [](UiHarness& ui) {
             signIn(ui);
             ui.navigator()->push("/article-form");
             ui.settle();
             if (QQuickItem* title = ui.find("title"))
                 title->setProperty("text", "Help me");
             ui.click("submitPost");
         }},
        {"forum-comment-form",
         [](UiHarness& ui) {
             const Article post = forumPost(ui);
             signIn(ui);
             Comment fresh;
             fresh.setArticleId(post.id());
             ui.navigator()->push("/comment-form", QVariant::fromValue(fresh));
             ui.settle();
             if (QQuickItem* content = ui.find("content"))
                 content->setProperty("text", "Too short");
             ui.click("submitComment");
         }},
        // The focus ring on a filled button, a text field's border beside it.
        {"focus-button",
         [](UiHarness& ui) {
             ui.navigator()->push("/login");
             focusOn(ui, {"submitButton"});
         }},
        // On brand green (the entry page).
        {"focus-entry",
         [](UiHarness& ui) {
             ui.navigator()->push("/entry");
             focusOn(ui, {"entryLogin"});
         }},
        // A side-bar row beside the current one (desktop), a tile (mobile).
        {"focus-row",
         [](UiHarness& ui) {
             signIn(ui);
             ui.navigator()->push("/settings");
             focusOn(ui, {"sideDashboard", "settingsBack"});
         }},
        // Results: a track home with recent scores, the history, the review with a wrong and a
        // right answer, the answer's detail, and the statistics (offline: the store's figures,
        // with the earlier days of this device) with each chart's dialog.
        {"scores-home",
         [](UiHarness& ui) {
             signIn(ui);
             score_shots::sitSessions(ui);
             ui.navigator()->push("/utme");
             waitFor(ui, "scoreBadge");
         }},
        {"scores-history",
         [](UiHarness& ui) {
             signIn(ui);
             score_shots::sitSessions(ui);
             ui.navigator()->push("/utme/history");
             waitFor(ui, "scoreBadge");
         }},
        {"scores-review",
         [](UiHarness& ui) {
             signIn(ui);
             score_shots::sitSessions(ui);
             score_shots::openReview(ui);
         }},
        {"scores-detail",
         [](UiHarness& ui) {
             signIn(ui);
             score_shots::sitSessions(ui);
             score_shots::openReview(ui);
             ui.click("reviewOption");
         }},
        {"stats",
         [](UiHarness& ui) {
             openStatistics(ui);
             QTest::qWait(300);
         }},
        {"stats-topics",
         [](UiHarness& ui) {
             openStatistics(ui);
             ui.click("topicTile");
             if (QQuickItem* tile = ui.find("topicTile"); !tile)
                 ui.click("topicTileNarrow");
         }},
        {"stats-daily",
         [](UiHarness& ui) {
             openStatistics(ui);
             // Wide: the grid scrolled to its last row, where the daily chart is.
             if (QQuickItem* page = ui.find("statsPage"); page && !ui.find("dailyTile"))
                 page->setProperty("contentY",
                                   page->property("contentHeight").toDouble() - page->height());
             ui.click("dailyTile");
             QTest::qWait(600);
         }},
        {"stats-subjects",
         [](UiHarness& ui) {
             openStatistics(ui);
             ui.click("scoreTile");
         },
         false, true},
        {"stats-times",
         [](UiHarness& ui) {
             openStatistics(ui);
             ui.click("timeTile");
         },
         false, true},
        {"focus-card",
         [](UiHarness& ui) {
             signIn(ui);
             focusOn(ui, {"supportCard", "tileUtme"});
         }},
    };
    const QList<Size> sizes = {{"desktop", 1280, 720}, {"mobile", 400, 800}};
    const Size laptop{"laptop", 1024, 768};
    int failures = 0;
    for (const Shot& shot : shots) {
        for (const Size& size : shot.laptop ? sizes + QList<Size>{laptop} : sizes) {
            if (shot.narrowOnly && Constants::isWide(size.width))
                continue;
            for (int theme : {0, 1}) {
                const QString name =
                    QStringLiteral("%1-%2-%3.png")
                        .arg(shot.name, size.name,
                             theme ? QStringLiteral("dark") : QStringLiteral("light"));
                if (!name.startsWith(only))
                    continue;
                UiHarness ui(size.width, size.height, theme);
                if (!ui.load()) {
                    std::fprintf(stderr, "%s: %s\n", qPrintable(shot.name), qPrintable(ui.error()));
                    ++failures;
                    continue;
                }
                shot.prepare(ui);
                ui.settle(6);
                // Notices and the version banner arrive from the service after the page is built.
                QTest::qWait(400);
                ui.settle(3);
                const QString file = out.filePath(name);
                if (!ui.window()->grabWindow().save(file)) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                    ++failures;
                    continue;
                }
                std::printf("%s\n", qPrintable(file));
            }
        }
    }
    for (const Size& size : sizes) {
        for (int theme : {0, 1}) {
            const QString name =
                QStringLiteral("questions%1-%2.png")
                    .arg(size.name == QLatin1String("desktop") ? QString()
                                                               : QLatin1Char('-') + size.name,
                         theme ? QStringLiteral("dark") : QStringLiteral("light"));
            if (name.startsWith(only) && !grabQuestions(size, theme, out.filePath(name)))
                ++failures;
        }
    }
    for (const Size& size : sizes) {
        for (int theme : {0, 1})
            failures += grabSessions(out, size, theme, only);
    }
    return failures == 0 ? 0 : 1;
}
