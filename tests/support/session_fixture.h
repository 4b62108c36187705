#pragma once

#include "helpers/database/database_helper.h"
#include "models/answer.h"
#include "models/question.h"
#include "models/user.h"
#include "support/await.h"

#include <QJsonArray>
#include <QJsonObject>

// Small sessions for the scoring tests: a signed-in account, question sets with four options
// (the first one right) and answers that pick right, wrong or nothing.
namespace session_fixture {

inline void storeSignedInUser(qint64 id = 1) {
    User user = User::fromJson(QJsonObject{{"id", id},
                                           {"username", "ada"},
                                           {"name", "Ada Obi"},
                                           {"email", "ada.obi@example.com"},
                                           {"status", 0}});
    user.setPassword(QStringLiteral("practise-daily-1"));
    await(User::insert(user));
}

// `count` questions of one subject and year with ids from `firstId`; option ids are the
// question id * 10 + 1..4, the first one right.
inline QList<Question> questionSet(qint64 subjectId, int year, int count, qint64 firstId,
                                   qint64 groupId = 0) {
    QList<Question> questions;
    for (int i = 0; i < count; ++i) {
        const qint64 id = firstId + i;
        QJsonArray options;
        for (int o = 1; o <= 4; ++o)
            options.append(QJsonObject{{"id", id * 10 + o},
                                       {"question_id", id},
                                       {"text", QStringLiteral("Option %1 of %2").arg(o).arg(id)},
                                       {"is_correct", o == 1},
                                       {"description", o == 1 ? "Because." : ""}});
        questions << Question::fromJson(QJsonObject{
            {"id", id},
            {"year", year},
            {"subject",
             QJsonObject{{"id", subjectId}, {"name", QStringLiteral("Subject %1").arg(subjectId)}}},
            {"text", QStringLiteral("Question %1?").arg(id)},
            {"topic", "Practice"},
            {"faculty_group_id", groupId},
            {"institution_id", groupId == 0 ? 0 : 1},
            {"options", options}});
    }
    return questions;
}

// The first `right` questions answered with their right option, the next `wrong` with a wrong
// one, the rest left unanswered (and never timed); answered ones took 30 seconds.
inline QList<Answer> answersFor(QList<Question> questions, int right, int wrong) {
    QList<Answer> answers;
    for (int i = 0; i < questions.size(); ++i) {
        Question& question = questions[i];
        if (i < right + wrong) {
            question.setSelectedOption(question.options().at(i < right ? 0 : 1));
            question.setTime(30);
        }
        answers << Answer::fromSession(question);
    }
    return answers;
}

inline int rowCount(const QString& table) {
    return DBHelper::rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table)
        .value(0)
        .value(QStringLiteral("n"))
        .toInt();
}

// The column's values in stored order.
inline QVariantList column(const QString& table, const QString& name) {
    QVariantList values;
    for (const Row& row :
         DBHelper::rawQuery(QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(name, table)))
        values << row.value(name);
    return values;
}

} // namespace session_fixture
