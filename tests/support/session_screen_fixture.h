#pragma once

// Opening the question session screen as the set-up screens do, for the screen's tests, the
// screenshot tour and the session benchmarks: signed in with a seed account of the reference
// service, the papers fetched through the track's question holder.
#include "providers/putme/institution_putme_provider.h"
#include "providers/putme/question_putme_provider.h"
#include "providers/question_provider.h"
#include "providers/setting_provider.h"
#include "providers/user_provider.h"
#include "providers/waec/question_waec_provider.h"
#include "routes/navigator.h"
#include "screens/session/session_controller.h"
#include "support/screen_harness.h"

#include <QMetaType>
#include <QQuickItem>
#include <qcoro/qcorotask.h>

// One practice paper of the seed banks: a subject and a year.
struct Paper {
    qint64 subject = 0;
    int year = 0;
};
Q_DECLARE_METATYPE(Paper)

namespace session_screen {

inline QuestionSetHolder* holderOf(UiHarness& ui, const QString& track) {
    if (track == QLatin1String("waec"))
        return ui.app()->holder<QuestionWAECProvider>();
    if (track == QLatin1String("putme"))
        return ui.app()->holder<QuestionPUTMEProvider>();
    return ui.app()->holder<QuestionProvider>();
}

inline QString routeOf(const QString& track) {
    if (track == QLatin1String("waec"))
        return QStringLiteral("/waec/question");
    if (track == QLatin1String("putme"))
        return QStringLiteral("/putme-question");
    return QStringLiteral("/question");
}

// Signs in with a seed account and builds the frame.
inline bool signedInFrame(UiHarness& ui) {
    ui.prepare();
    const QString failure = QCoro::waitFor(ui.app()->holder<UserProvider>()->loginTask(
        QStringLiteral("ada.obi@example.com"), QStringLiteral("practise-daily-1")));
    return failure.isEmpty() && ui.load();
}

// Fetches the papers through the track's holder (post-UTME: faculty group 1 of the institution
// NFU), keeps the first `keep` questions of each when `keep` > 0, sets the mode ("practice" or
// "utme"; "objective" or "theory") and opens the track's session screen.
inline bool openSession(UiHarness& ui, const QString& track, const QList<Paper>& papers,
                        const QString& mode, int keep = 0) {
    QuestionSetHolder* holder = holderOf(ui, track);
    holder->clearFetchedQuestionsSelection();
    for (const Paper& paper : papers) {
        int count = 0;
        if (track == QLatin1String("waec"))
            count = QCoro::waitFor(
                ui.app()->holder<QuestionWAECProvider>()->getQuestionsBySubjectAndYearTask(
                    paper.subject, paper.year, mode == QLatin1String("theory")));
        else if (track == QLatin1String("putme"))
            count = QCoro::waitFor(ui.app()
                                       ->holder<QuestionPUTMEProvider>()
                                       ->getQuestionsBySubjectAndYearAndFacultyGroupIdTask(
                                           1, paper.subject, paper.year));
        else
            count = QCoro::waitFor(
                ui.app()->holder<QuestionProvider>()->getQuestionsBySubjectAndYearTask(
                    paper.subject, paper.year));
        if (count == 0)
            return false;
    }
    if (keep > 0) {
        for (const FetchedSet& set : QList<FetchedSet>(holder->fetchedQuestions()))
            holder->setFetchQuestions(set.questions.mid(0, keep), set.subjectId.toLongLong(),
                                      set.year);
    }
    if (track == QLatin1String("utme"))
        ui.app()->holder<SettingProvider>()->setSessionMode(mode);
    if (track == QLatin1String("waec"))
        ui.app()->holder<QuestionWAECProvider>()->setQuestionMode(mode == QLatin1String("theory"));
    if (track == QLatin1String("putme")) {
        auto* institutions = ui.app()->holder<InstitutionPUTMEProvider>();
        const auto list = QCoro::waitFor(institutions->getAllTask());
        institutions->setInstitution(list, QStringLiteral("Northbridge Federal University"));
        if (!institutions->selectedInstitution())
            return false;
    }
    int total = 0;
    for (const FetchedSet& set : holder->fetchedQuestions())
        total += int(set.questions.size());
    ui.navigator()->push(routeOf(track), QVariantMap{{QStringLiteral("questions_count"), total}});
    ui.settle();
    return ui.find(QStringLiteral("sessionScreen")) != nullptr;
}

inline SessionController* sessionOf(UiHarness& ui) {
    QQuickItem* screen = ui.find(QStringLiteral("sessionScreen"));
    return screen ? screen->property("session").value<SessionController*>() : nullptr;
}

} // namespace session_screen
