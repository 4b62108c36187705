/*
 * Holds the set-up rules as plain functions without state of their own: the refusals return the
 * message to show, or an empty string when nothing stands in the way, and the slot functions
 * return the changed list.
 */
#include "screens/session_setup/session_setup_rules.h"

#include "models/user.h"

#include <QSet>

namespace SessionSetupRules {

// The first failed check decides the message: number of subjects, then duplicates by subject id,
// then English for the test.
QString startRefusal(Kind kind, const QList<SubjectProvider::Choice>& selection) {
    if (kind == Kind::ComputerBasedTest) {
        if (selection.size() != kMaxSlots)
            return QStringLiteral("You need to select all 4 subjects");
    } else if (selection.isEmpty()) {
        return QStringLiteral("You need to select at least 1 subject");
    }
    QSet<qint64> seen;
    for (const SubjectProvider::Choice& choice : selection) {
        if (seen.contains(choice.subject.id()))
            return QStringLiteral("Please select unique subjects");
        seen.insert(choice.subject.id());
    }
    if (kind == Kind::ComputerBasedTest &&
        std::none_of(selection.begin(), selection.end(), [](const SubjectProvider::Choice& c) {
            // Matches part of the name and minds the case: "Use of English" passes, "english" does
            // not.
            return c.subject.name().contains(QLatin1String("English"), Qt::CaseSensitive);
        }))
        return QStringLiteral("Please select English from the subject list");
    return {};
}

// Shown slots run from 1 without gaps, so the next number is the size plus one: 1, 2 becomes 1, 2,
// 3. A full list comes back unchanged.
QList<int> addSlot(QList<int> shown) {
    if (shown.size() < kMaxSlots)
        shown << int(shown.size()) + 1;
    return shown;
}

QList<int> removeSlot(QList<int> shown) {
    // Removing only from the end keeps the numbering free of gaps, and the last slot stays.
    if (shown.size() > 1)
        shown.removeLast();
    return shown;
}

// Without a user there is no refusal; only status 1 blocks.
QString suspensionRefusal(const std::optional<User>& user) {
    if (user && user->status() == 1)
        return QStringLiteral("Policy violation: This account has been suspended");
    return {};
}

QString noSubjectsNotice() {
    return QStringLiteral("You are either offline or you don't have downloaded questions");
}

QString startLabel(bool fetching) {
    return fetching ? QStringLiteral("Fetching questions...") : QStringLiteral("Start Exam");
}

} // namespace SessionSetupRules
