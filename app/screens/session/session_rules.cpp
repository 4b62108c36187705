/*
 * Settles how a session runs on its track and which provider stores its answers. current() takes a
 * snapshot of the settings and holders, and submitAnswers() later works from that snapshot, so a
 * different institution selected meanwhile does not change where the answers are filed. Tracks are
 * told apart by address, with UTME as the fallback.
 */
#include "screens/session/session_rules.h"

#include "main/my_app.h"
#include "providers/answer_provider.h"
#include "providers/putme/answer_putme_provider.h"
#include "providers/putme/institution_putme_provider.h"
#include "providers/putme/question_putme_provider.h"
#include "providers/question_provider.h"
#include "providers/setting_provider.h"
#include "providers/waec/answer_waec_provider.h"
#include "providers/waec/question_waec_provider.h"

SessionRules SessionRules::current(const QString& trackName) {
    SessionRules rules;
    const Track* track = Track::byName(trackName);
    // From here on the track is never null, which setup code and submitAnswers() can rely on: an
    // unknown name has become UTME.
    rules.track = track ? track : &Track::utme();
    rules.unansweredHeading = QStringLiteral("Not Answered");
    if (rules.track == &Track::utme()) {
        rules.mode = rootHolder<SettingProvider>()->sessionMode();
        // Mode "utme" gives a timed session, "practice" an untimed one; the other tracks keep the
        // default of false.
        rules.timed = rules.mode == QLatin1String("utme");
        rules.report = true;
    } else if (rules.track == &Track::waec()) {
        rules.theory = rootHolder<QuestionWAECProvider>()->questionMode();
        rules.mode = rules.theory ? QStringLiteral("theory") : QStringLiteral("objective");
    } else {
        rules.mode = QStringLiteral("putme");
        // Lets a post-UTME session be submitted with any number of answers, as submit() tests this
        // flag before it counts a session as too short.
        rules.halfRule = false;
        rules.unansweredHeading = QStringLiteral("Unanswered");
        // With no institution selected the id stays 0, which setup() takes as nothing to record.
        if (const auto& institution =
                rootHolder<InstitutionPUTMEProvider>()->selectedInstitution()) {
            rules.institutionId = institution->id();
            rules.institutionShortName = institution->shortName();
        }
    }
    return rules;
}

QJsonObject SessionRules::setup() const {
    QJsonObject setup;
    if (institutionId != 0) {
        setup.insert(QStringLiteral("institution_id"), institutionId);
        setup.insert(QStringLiteral("institution_short_name"), institutionShortName);
    }
    return setup;
}

QuestionSetHolder* questionHolderOf(const Track& track) {
    if (&track == &Track::waec())
        return rootHolder<QuestionWAECProvider>();
    if (&track == &Track::putme())
        return rootHolder<QuestionPUTMEProvider>();
    return rootHolder<QuestionProvider>();
}

// The parameters are taken by value because a coroutine can outlive its caller's variables;
// references could dangle once it is suspended. Theory sessions are not turned away here:
// askSubmit() does that through submits().
QCoro::Task<bool> submitAnswers(SessionRules rules, QList<Answer> answers,
                                QStringList subjectKeys) {
    if (rules.track == &Track::waec())
        co_return co_await rootHolder<AnswerWAECProvider>()->insertTask(std::move(answers),
                                                                        std::move(subjectKeys));
    if (rules.track == &Track::putme())
        co_return co_await rootHolder<AnswerPUTMEProvider>()->insertTask(
            std::move(answers), std::move(subjectKeys), rules.institutionId,
            rules.institutionShortName);
    co_return co_await rootHolder<AnswerProvider>()->insertTask(std::move(answers),
                                                                std::move(subjectKeys));
}
