// The set-up screens' rules: which choices may start a session, with the exact notices, and the
// slot buttons.
#include "models/user.h"
#include "screens/session_setup/session_setup_rules.h"

#include <QJsonObject>
#include <QTest>

using SessionSetupRules::Kind;
using Selection = QList<SubjectProvider::Choice>;

// Feeds fixed selections and slot lists to the set-up rules and compares the answers exactly. Each
// start row gives a mode, the chosen subjects in order and the expected notice, where an empty
// notice means the session may start. Each slot row sends one list through both adding and
// removing. The last test covers the suspension notice and the start button's label. The two
// declarations here make the types known to Qt's metatype system, on which the data columns
// depend.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(SubjectProvider::Choice)

namespace {
// The slot becomes a text key and the year is always 2023, so two choices can differ only in slot,
// id and name.
SubjectProvider::Choice choice(int slot, qint64 id, const QString& name) {
    return {QString::number(slot), 2023, Subject(id, name)};
}
const auto english = choice(1, 8, "Use of English");
const auto maths = choice(2, 2, "Mathematics");
const auto physics = choice(3, 3, "Physics");
// Chemistry and biology share slot 4. The row without English uses both and expects the English
// notice, so an equal slot alone is not a repeat.
const auto chemistry = choice(4, 12, "Chemistry");
const auto biology = choice(4, 5, "Biology");
} // namespace

class SessionSetupRulesTest : public QObject {
    Q_OBJECT

private slots:
    void startRefusal_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Selection>("selection");
        QTest::addColumn<QString>("notice");
        const Kind practice = Kind::Practice;
        const Kind cbt = Kind::ComputerBasedTest;
        QTest::newRow("practice, nothing chosen")
            << practice << Selection{} << "You need to select at least 1 subject";
        QTest::newRow("practice, one subject") << practice << Selection{maths} << QString();
        QTest::newRow("practice, same subject twice")
            << practice << Selection{maths, choice(2, 2, "Mathematics")}
            << "Please select unique subjects";
        QTest::newRow("practice needs no English")
            << practice << Selection{maths, physics} << QString();
        QTest::newRow("cbt, three subjects")
            << cbt << Selection{english, maths, physics} << "You need to select all 4 subjects";
        // Physics comes twice, in slots 3 and 1, and English is absent too. Both refusals would
        // fit, so the row fixes their order: the repeat is reported first.
        QTest::newRow("cbt, a repeat before the English check")
            << cbt << Selection{maths, physics, chemistry, choice(1, 3, "Physics")}
            << "Please select unique subjects";
        QTest::newRow("cbt without English") << cbt << Selection{maths, physics, chemistry, biology}
                                             << "Please select English from the subject list";
        QTest::newRow("cbt, English in a longer name")
            << cbt << Selection{maths, english, physics, chemistry} << QString();
        // The id is still 8, as in the accepted row above, and only the case of the name differs.
        // English is therefore recognised by its name and not by its id.
        QTest::newRow("cbt, english in lower case is not English")
            << cbt << Selection{maths, choice(1, 8, "use of english"), physics, chemistry}
            << "Please select English from the subject list";
    }
    void startRefusal() {
        QFETCH(Kind, kind);
        QFETCH(Selection, selection);
        QFETCH(QString, notice);
        const QString refusal = SessionSetupRules::startRefusal(kind, selection);
        QCOMPARE(refusal, notice);
        // QCOMPARE takes a null and an empty QString as equal, so this second check is needed:
        // permission to start must be a null string, not merely an empty one.
        QCOMPARE(refusal.isNull(), notice.isEmpty());
    }

    void slotButtons_data() {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("added");
        QTest::addColumn<QList<int>>("removed");
        // Removing stops at one slot, so {1} stays {1}; adding stops at four in the last row.
        QTest::newRow("one slot") << QList<int>{1} << QList<int>{1, 2} << QList<int>{1};
        QTest::newRow("two slots") << QList<int>{1, 2} << QList<int>{1, 2, 3} << QList<int>{1};
        QTest::newRow("four slots")
            << QList<int>{1, 2, 3, 4} << QList<int>{1, 2, 3, 4} << QList<int>{1, 2, 3};
    }
    void slotButtons() {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, added);
        QFETCH(QList<int>, removed);
        QCOMPARE(SessionSetupRules::addSlot(before), added);
        QCOMPARE(SessionSetupRules::removeSlot(before), removed);
    }

    // Status 1 is refused and status 0 is not; with no user at all there is nothing to refuse.
    void suspendedAccountsAreRefused() {
        const auto user = [](int status) {
            return std::optional<User>(User::fromJson(QJsonObject{{"id", 1}, {"status", status}}));
        };
        QCOMPARE(SessionSetupRules::suspensionRefusal(user(1)),
                 QStringLiteral("Policy violation: This account has been suspended"));
        QVERIFY(SessionSetupRules::suspensionRefusal(user(0)).isNull());
        QVERIFY(SessionSetupRules::suspensionRefusal(std::nullopt).isNull());
        QCOMPARE(SessionSetupRules::startLabel(true), QStringLiteral("Fetching questions..."));
        QCOMPARE(SessionSetupRules::startLabel(false), QStringLiteral("Start Exam"));
    }
};

QTEST_GUILESS_MAIN(SessionSetupRulesTest)
#include "test_session_setup_rules.moc"
