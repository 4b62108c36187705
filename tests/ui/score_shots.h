#pragma once

// The results screens of the screenshot tour: sessions sat against the reference service (a
// four-subject test, a two-subject and a one-subject practice) and, for the daily chart, a few
// earlier sessions of this device.
#include "main/my_app.h"
#include "models/score.h"
#include "models/user.h"
#include "providers/answer_provider.h"
#include "providers/score_provider.h"
#include "providers/subject_provider.h"
#include "routes/navigator.h"
#include "services/api/question_api.h"
#include "support/screen_harness.h"

#include <QDateTime>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <qcoro/qcorotask.h>

namespace score_shots {

struct Paper {
    qint64 subject;
    double right; // the share answered right; the rest wrong, one in three of them skipped
};

inline void sit(const QString& token, const QList<Paper>& papers) {
    QList<Answer> answers;
    QStringList keys;
    for (const Paper& paper : papers) {
        const QList<Question> set = QCoro::waitFor(
            QuestionApi::getQuestionsBySubjectAndYear(Track::utme(), paper.subject, 2024, token));
        int wrong = 0;
        for (int i = 0; i < set.size(); ++i) {
            // Right and wrong answers mixed through the paper, the first one wrong.
            const bool answeredRight =
                std::floor(double(i + 1) * paper.right) > std::floor(double(i) * paper.right);
            Question q = set[i];
            const auto correct = std::find_if(q.options().begin(), q.options().end(),
                                              [](const Option& o) { return o.isCorrect(); });
            if (correct == q.options().end())
                continue;
            if (answeredRight)
                q.setSelectedOption(*correct);
            else if (++wrong % 3 != 0)
                q.setSelectedOption(q.options().at(correct == q.options().begin() ? 1 : 0));
            q.setTime(8 + (i * 7) % 40);
            answers << Answer::fromSession(q);
        }
        keys << QString::number(paper.subject);
    }
    QCoro::waitFor(rootHolder<AnswerProvider>()->insertTask(answers, keys));
}

// Signed in already.
inline void sitSessions(UiHarness&) {
    const QString token = QCoro::waitFor(User::getAuthToken());
    // The set-up screen the student sat them from keeps the service's subjects.
    QCoro::waitFor(rootHolder<SubjectProvider>()->getAll());
    // Earlier sessions of this device, a few days apart, for the daily chart; stored first, as
    // they were sat first.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<Score> earlier;
    const QList<std::pair<int, int>> days = {{27, 38}, {22, 47}, {16, 55},
                                             {11, 52}, {6, 64},  {2, 71}};
    for (const auto& [back, score] : days) {
        Score row;
        row.setId(900000 + back); // clear of the service's numbers that come next
        row.setUserId(1);
        row.setScoreId(QStringLiteral("earlier-%1").arg(back));
        row.setSubject(Subject(8, QStringLiteral("Use of English")));
        row.setScore(score);
        row.setYear(2024);
        const QString at = now.addDays(-back).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
        row.setTimeStamps(at, at);
        earlier << row;
    }
    Score::insertAll(Track::utme(), earlier);
    sit(token, {{8, 0.8}, {2, 0.7}, {3, 0.6}, {12, 0.5}});
    sit(token, {{2, 0.9}, {3, 0.85}});
    sit(token, {{8, 0.35}});
}

// The review of the four-subject session.
inline void openReview(UiHarness& ui) {
    const auto sessions = QCoro::waitFor(rootHolder<ScoreProvider>()->getAllByUserIdTask());
    if (!sessions)
        return;
    for (const Score& session : *sessions) {
        if (session.subjects().size() == 4) {
            ui.navigator()->push(QStringLiteral("/utme/score/details"),
                                 QVariant::fromValue(session));
            break;
        }
    }
    const bool shown = QTest::qWaitFor(
        [&] {
            ui.settle(1);
            return ui.find(QStringLiteral("reviewOption")) != nullptr;
        },
        15000);
    if (!shown)
        std::fprintf(stderr, "the review never showed its answers\n");
}

} // namespace score_shots
