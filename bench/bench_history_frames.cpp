// Opening the UTME score history of 1,000 stored sessions (four subjects each) in the
// application's own screen, offscreen, then scrolling it end to end twice: as a finger drags
// (half a card per frame, down and back up) and as the scroll bar's thumb is dragged (a
// twentieth of the list per frame, every frame on cards never seen). Every frame is timed from
// the change to the frame that shows it, the opening ones until the cards show (the store is
// read off the UI thread meanwhile; the time until the cards show is printed too). Floor, in the
// same run and interleaved: a plain QML ListView over the same 1,000 rows with a one-line delegate,
// opened by reading the same rows with a raw prepared statement, scrolled by the same number of
// rows per frame. Three runs; prints each run's longest and median frame of both, min / median /
// max over the runs and the goal: no frame of the application over 16 ms, judged on the worst frame
// of all.
#include "frame_timing.h"
#include "models/score.h"
#include "models/user.h"
#include "raw_sqlite.h"
#include "routes/navigator.h"
#include "support/screen_harness.h"
#include "support/session_fixture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using frame_timing::summarise;
using frame_timing::Summary;
using frame_timing::timeToFrame;

constexpr int kRuns = 3;
constexpr int kSessions = 1000;
constexpr int kSubjects = 4;
constexpr double kGoalMs = 16.0;
constexpr int kThumbSteps = 20;

using raw_sqlite::exec;
using raw_sqlite::prepare;

// A year of sessions, one every 8.76 hours, written straight into the profile's file.
void fill(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    exec(db, "BEGIN");
    exec(db, "INSERT INTO subjects (sid, name) VALUES (8, 'Use of English'), (2, 'Mathematics'), "
             "(3, 'Physics'), (12, 'Chemistry')");
    sqlite3_stmt* score = prepare(db, "INSERT INTO utme_scores (sid, user_id, score_id, "
                                      "subject_id, score, year, created_at, updated_at) VALUES "
                                      "(?, 1, ?, ?, ?, ?, ?, ?)");
    const int subjects[kSubjects] = {8, 2, 3, 12};
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-365);
    int sid = 0;
    for (int session = 0; session < kSessions; ++session) {
        const std::string scoreId = "session-" + std::to_string(session);
        const std::string at = start.addSecs(qint64(session) * 31536)
                                   .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"))
                                   .toStdString();
        for (int subject : subjects) {
            sqlite3_bind_int(score, 1, ++sid);
            sqlite3_bind_text(score, 2, scoreId.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(score, 3, subject);
            sqlite3_bind_int(score, 4, (session * 7 + subject * 13) % 101);
            sqlite3_bind_int(score, 5, 2010 + (session + subject) % 15);
            sqlite3_bind_text(score, 6, at.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(score, 7, at.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(score);
            sqlite3_reset(score);
        }
    }
    sqlite3_finalize(score);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// A list's vertical extent, as a Flickable reports it.
struct Extent {
    double top = 0;
    double bottom = 0;
};

Extent extentOf(const QObject* list) {
    const double top =
        list->property("originY").toDouble() - list->property("topMargin").toDouble();
    const double bottom =
        list->property("originY").toDouble() + list->property("contentHeight").toDouble() +
        list->property("bottomMargin").toDouble() - list->property("height").toDouble();
    return {top, std::max(top, bottom)};
}

// The frames of one pass over a list: opened, dragged down and up `rowStep` rows' height per
// frame, then the thumb dragged down and up in kThumbSteps frames.
struct Pass {
    std::vector<double> open;
    std::vector<double> drag;
    std::vector<double> thumb;
    int delegates = 0;     // the most delegates alive at once
    double shownAfter = 0; // ms from the push to the first frame with cards
};

void scroll(QQuickWindow* window, QObject* list, double pixelsPerFrame, Pass& pass,
            const std::function<int()>& delegates) {
    auto move = [&](double y) {
        return timeToFrame(window, [&] { list->setProperty("contentY", y); });
    };
    // Down until the end no longer moves (the estimated height settles as rows are made), then up.
    double y = extentOf(list).top;
    while (y < extentOf(list).bottom) {
        y = std::min(y + pixelsPerFrame, extentOf(list).bottom);
        pass.drag.push_back(move(y));
        pass.delegates = std::max(pass.delegates, delegates());
    }
    while (y > extentOf(list).top) {
        y = std::max(y - pixelsPerFrame, extentOf(list).top);
        pass.drag.push_back(move(y));
    }
    for (int step = 1; step <= kThumbSteps; ++step) {
        const Extent extent = extentOf(list);
        pass.thumb.push_back(move(extent.top + (extent.bottom - extent.top) * step / kThumbSteps));
        pass.delegates = std::max(pass.delegates, delegates());
    }
    for (int step = kThumbSteps - 1; step >= 0; --step) {
        const Extent extent = extentOf(list);
        pass.thumb.push_back(move(extent.top + (extent.bottom - extent.top) * step / kThumbSteps));
    }
}

// The floor: one line per session, read raw as the history's query reads it.
const char* kFloorPage = R"(
import QtQuick
Rectangle {
    width: 1280; height: 720; color: "white"
    property alias rows: list.model
    ListView {
        id: list
        objectName: "floorList"
        anchors.fill: parent
        delegate: Text {
            required property string modelData
            width: ListView.view.width; height: 48
            font.pixelSize: 16; text: modelData
        }
    }
})";

QStringList readRowsRaw(sqlite3* db) {
    static sqlite3_stmt* statement =
        prepare(db, "SELECT sc.score_id, sc.score, sc.year, sc.created_at, s.name FROM "
                    "utme_scores sc LEFT JOIN subjects s ON sc.subject_id = s.sid");
    QStringList rows;
    QHash<QByteArray, qsizetype> place;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const QByteArray scoreId(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        const QString chip =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 4))) +
            QStringLiteral(" (%1)").arg(sqlite3_column_int(statement, 2));
        const auto found = place.constFind(scoreId);
        if (found == place.cend()) {
            place.insert(scoreId, rows.size());
            rows << QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, 3))) +
                        QStringLiteral(": ") + chip;
        } else {
            rows[*found] += QStringLiteral(", ") + chip;
        }
    }
    sqlite3_reset(statement);
    return rows;
}

std::vector<double> all(const Pass& pass) {
    std::vector<double> times = pass.open;
    times.insert(times.end(), pass.drag.begin(), pass.drag.end());
    times.insert(times.end(), pass.thumb.begin(), pass.thumb.end());
    return times;
}

int countNamed(QQuickItem* root, const char* name) {
    int count = 0;
    for (QQuickItem* child : root->childItems())
        count += (child->objectName() == QLatin1String(name) ? 1 : 0) + countNamed(child, name);
    return count;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A frame is drawn as soon as it is asked for, so the times are the work of the frame.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QGuiApplication application(argc, argv);

    UiHarness ui(1280, 720);
    ui.prepare();
    ui.profile().platform().connectivity->status = platform::ConnectivityStatus::None;
    session_fixture::storeSignedInUser();
    User::addLoginStatus("1");
    fill(ui.profile().databasePath());
    if (!ui.load()) {
        std::fprintf(stderr, "the frame did not load: %s\n", qPrintable(ui.error()));
        return 1;
    }
    sqlite3* raw = nullptr;
    sqlite3_open(ui.profile().databasePath().toUtf8().constData(), &raw);
    const int sessions = int(readRowsRaw(raw).size());
    if (sessions != kSessions) {
        std::fprintf(stderr, "the store holds %d sessions, not %d\n", sessions, kSessions);
        return 1;
    }

    const std::unique_ptr<QQuickView> floorView = frame_timing::showFloorPage(kFloorPage);
    if (!floorView)
        return 1;
    QObject* floorPage = floorView->rootObject();
    QObject* floorList = floorPage->findChild<QObject*>(QStringLiteral("floorList"));
    constexpr double kFloorRow = 48;

    QList<Pass> floors;
    QList<Pass> measured;
    for (int run = 0; run < kRuns; ++run) {
        // Floor: the rows read and handed to a plain list, then the same scrolling.
        Pass floor;
        floor.open.push_back(timeToFrame(floorView.get(), [&] {
            floorPage->setProperty("rows", QStringList());
            floorPage->setProperty("rows", readRowsRaw(raw));
        }));
        scroll(floorView.get(), floorList, kFloorRow / 2, floor, [&] {
            return int(
                floorList->property("contentItem").value<QQuickItem*>()->childItems().size());
        });
        floors << floor;

        // The application: the history opened from the track's menu, as a student does.
        Pass app;
        ui.navigator()->go(QStringLiteral("/utme"));
        ui.settle();
        // Every frame until the cards show: the store is read while the screen is up.
        QElapsedTimer opening;
        opening.start();
        app.open.push_back(
            timeToFrame(ui.window(), [&] { ui.navigator()->push("/utme/history"); }));
        QObject* list = nullptr;
        while (opening.elapsed() < 10000 && !(list && list->property("count").toInt() > 0 &&
                                              ui.find(QStringLiteral("scoreCard")))) {
            app.open.push_back(timeToFrame(ui.window(), [] {}));
            list = ui.find(QStringLiteral("historyList"));
        }
        app.shownAfter = double(opening.nsecsElapsed()) / 1e6;
        QQuickItem* card = ui.find(QStringLiteral("scoreCard"));
        if (!list || !card || list->property("count").toInt() != kSessions) {
            std::fprintf(stderr, "the history never showed its %d sessions\n", kSessions);
            return 1;
        }
        // The same rows per frame as the floor: half a card.
        const double cardHeight = card->parentItem()->height();
        scroll(ui.window(), list, cardHeight / 2, app,
               [&] { return countNamed(ui.window()->contentItem(), "scoreCard"); });
        measured << app;

        const Summary f = summarise(all(floor));
        const Summary a = summarise(all(app));
        std::printf("run %d: floor %zu frames, longest %6.2f ms, median %5.2f ms | application "
                    "%zu frames (open %6.2f, cards after %6.1f ms, drag %6.2f, thumb %6.2f ms "
                    "longest), longest %6.2f "
                    "ms, median %5.2f ms, at most %d cards alive | ratio of longest %5.2f\n",
                    run + 1, all(floor).size(), f.longest, f.median, all(app).size(),
                    summarise(app.open).longest, app.shownAfter, summarise(app.drag).longest,
                    summarise(app.thumb).longest, a.longest, a.median, app.delegates,
                    a.longest / f.longest);
        std::fflush(stdout);
    }
    sqlite3_close(raw);

    auto spread = [](const char* what, QList<double> values) {
        std::sort(values.begin(), values.end());
        std::printf("  %-40s min %7.2f  median %7.2f  max %7.2f\n", what, values.first(),
                    values[values.size() / 2], values.last());
    };
    QList<double> floorLongest, appLongest, appMedian, appOpen, appShown, appDrag, appThumb, ratios;
    for (int run = 0; run < kRuns; ++run) {
        floorLongest << summarise(all(floors[run])).longest;
        appLongest << summarise(all(measured[run])).longest;
        appMedian << summarise(all(measured[run])).median;
        appOpen << summarise(measured[run].open).longest;
        appDrag << summarise(measured[run].drag).longest;
        appThumb << summarise(measured[run].thumb).longest;
        appShown << measured[run].shownAfter;
        ratios << appLongest.last() / floorLongest.last();
    }
    std::printf("over %d runs:\n", kRuns);
    spread("floor, longest frame (ms)", floorLongest);
    spread("application, longest frame (ms)", appLongest);
    spread("application, median frame (ms)", appMedian);
    spread("application, longest opening frame (ms)", appOpen);
    spread("application, longest drag frame (ms)", appDrag);
    spread("application, longest thumb frame (ms)", appThumb);
    spread("application, cards shown after (ms)", appShown);
    spread("ratio of longest frames", ratios);
    const double worst = *std::max_element(appLongest.begin(), appLongest.end());
    std::printf("goal: no frame over %.0f ms; worst %.2f ms: %s\n", kGoalMs, worst,
                worst <= kGoalMs ? "met" : "NOT met");
    return 0;
}
