#pragma once

#include "providers/subject_provider.h"

#include <QList>
#include <QString>
#include <optional>

class User;

// The rules of the set-up screens that choose what a session sits, kept apart from the screens
// so each is one table a test can walk. Notices are the exact texts shown.
namespace SessionSetupRules {

enum class Kind {
    Practice,          // UTME and WAEC practice, post-UTME: one to four slots
    ComputerBasedTest, // UTME only: four fixed slots, English required
};

constexpr int kMaxSlots = 4;

// The notice that refuses "Start Exam" for this selection (in the order its slots were first
// filled), or a null text when the session may start.
QString startRefusal(Kind kind, const QList<SubjectProvider::Choice>& selection);

// "Add": the next slot number appended, unless four are shown. "Remove": the last slot dropped,
// unless only one is left; its choice stays in the selection and is still fetched.
QList<int> addSlot(QList<int> shown);
QList<int> removeSlot(QList<int> shown);

// The notice of a tile that starts a session or the statistics for a suspended account
// (`status` 1), or a null text.
QString suspensionRefusal(const std::optional<User>& user);

// Shown in place of the pickers when no subject has questions to sit.
QString noSubjectsNotice();
// The start button's label.
QString startLabel(bool fetching);

} // namespace SessionSetupRules
