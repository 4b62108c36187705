#include "screens/session/resume_offer.h"

#include "providers/question_set_holder.h"
#include "routes/navigator.h"
#include "screens/session/session_rules.h"

#include <QVariantMap>

namespace {

const Track* trackOfRoute(const QString& route) {
    if (route == QLatin1String("/waec/question"))
        return &Track::waec();
    if (route == QLatin1String("/putme-question"))
        return &Track::putme();
    return &Track::utme();
}

} // namespace

ResumeOffer::ResumeOffer(QObject* parent) : QObject(parent) {
    connect(&m_resume, &SessionResume::changed, this, &ResumeOffer::changed);
}

bool ResumeOffer::resume() {
    const QString route = m_resume.resume();
    if (route.isEmpty())
        return false;
    int count = 0;
    for (const FetchedSet& set : questionHolderOf(*trackOfRoute(route))->fetchedQuestions())
        count += int(set.questions.size());
    rootHolder<Navigator>()->push(route, QVariantMap{{QStringLiteral("questions_count"), count}});
    return true;
}
