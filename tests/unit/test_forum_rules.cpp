// The forum's rules: which actions each reader sees, the form fields' limits, the exact text a
// report starts with, and the records as the service sends them.
#include "models/article.h"
#include "models/comment.h"
#include "screens/forum/forum_rules.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace ForumRules;

// Lets QTest columns and QFETCH carry these types, as the permissions table stores them in its
// rows. The macros stand at global scope, before the first use of the types in addColumn.
Q_DECLARE_METATYPE(ForumRules::PostActions)
Q_DECLARE_METATYPE(ForumRules::CommentActions)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// The id handed to Viewer as the moderator's. It differs from the three ids below, so each row of
// the permissions table tests one role at a time.
constexpr qint64 kModerator = 4;
constexpr qint64 kAuthor = 1;  // wrote the post
constexpr qint64 kReplier = 2; // wrote the comment
constexpr qint64 kReader = 3;  // wrote neither

// The service sends a time as an object holding the text and a validity flag, not as a bare
// string.
QJsonObject stamp(const char* time) {
    return {{"Time", time}, {"Valid", true}};
}

// The shape of an embedded user: "Ada Obi" gets the username "ada obi".
QJsonObject account(qint64 id, const char* name) {
    return {{"id", id}, {"username", QString(name).toLower()}, {"name", name}};
}

// A post by kAuthor. Its user_id holds the whole account object, not a number, and the ids 10 here
// and 77 in reply() show up again in the report texts.
Article post() {
    return Article::fromJson({{"id", 10},
                              {"user_id", account(kAuthor, "Ada Obi")},
                              {"title", "A title of a post"},
                              {"content", "Post body"},
                              {"image", ""},
                              {"created_at", stamp("2026-03-01T10:00:00Z")},
                              {"updated_at", stamp("2026-03-01T10:00:00Z")}});
}

// A comment on post 10. Without an author the user_id key is left out altogether, which is how a
// comment whose account is gone is represented here.
Comment reply(std::optional<qint64> author) {
    QJsonObject json{{"id", 77},
                     {"articleId", 10},
                     {"content", "Comment body"},
                     {"image", ""},
                     {"created_at", stamp("2026-03-01T11:00:00Z")},
                     {"updated_at", stamp("2026-03-01T11:00:00Z")}};
    if (author)
        json.insert("user_id", account(*author, "Someone"));
    return Comment::fromJson(json);
}

} // namespace

// Tests the free functions of ForumRules and the JSON reading of Article and Comment. The
// permission and report tests build their records through post() and reply(), so they also depend
// on fromJson accepting those shapes. Nothing is shared between tests, and the order in which they
// run does not matter.
class ForumRulesTest : public QObject {
    Q_OBJECT

private slots:
    // One table: each reader, the post's actions and the actions on a comment by kReplier and on
    // a comment whose author is gone.
    void permissions_data() {
        // The flags are positional, and the two structs order them differently: a post has edit,
        // remove, report, block, while a comment has report, block, edit, remove. Swapping them
        // would compile, since all are plain booleans.
        QTest::addColumn<std::optional<qint64>>("viewer");
        QTest::addColumn<PostActions>("onPost");
        QTest::addColumn<CommentActions>("onComment");
        QTest::addColumn<CommentActions>("onAuthorless");
        //                                 edit   remove report block     report block  edit remove
        QTest::newRow("signed out") << std::optional<qint64>()                    //
                                    << PostActions{false, false, false, false}    //
                                    << CommentActions{false, false, false, false} //
                                    << CommentActions{false, false, false, false};
        // An author may edit and remove the post but not report or block on it. On another
        // person's comment under it, only report is granted.
        QTest::newRow("post's author") << std::optional<qint64>(kAuthor)            //
                                       << PostActions{true, true, false, false}     //
                                       << CommentActions{true, false, false, false} //
                                       << CommentActions{false, false, false, false};
        // Edit and remove on a comment belong to its writer. On the authorless comment the same
        // reader loses both, because a missing author matches nobody.
        QTest::newRow("comment's author") << std::optional<qint64>(kReplier)         //
                                          << PostActions{false, false, true, true}   //
                                          << CommentActions{false, true, true, true} //
                                          << CommentActions{false, true, false, false};
        QTest::newRow("other reader") << std::optional<qint64>(kReader)           //
                                      << PostActions{false, false, true, true}    //
                                      << CommentActions{true, true, false, false} //
                                      << CommentActions{false, true, false, false};
        // The moderator can edit and remove everything here, even the authorless comment.
        // Reporting that comment stays off, as it does in each row. In the whole table, block on a
        // comment has the same value as block on the post.
        QTest::newRow("moderator") << std::optional<qint64>(kModerator)      //
                                   << PostActions{true, true, true, true}    //
                                   << CommentActions{true, true, true, true} //
                                   << CommentActions{false, true, true, true};
    }
    void permissions() {
        QFETCH(std::optional<qint64>, viewer);
        QFETCH(PostActions, onPost);
        QFETCH(CommentActions, onComment);
        QFETCH(CommentActions, onAuthorless);
        // The reader's id comes first and the moderator's second. An empty first value means
        // signed out.
        const Viewer reader{viewer, kModerator};
        // A failure names the table row but not the flag that differs, since QVERIFY sees just the
        // result of the comparison.
        QVERIFY(postActions(reader, post()) == onPost);
        QVERIFY(commentActions(reader, post(), reply(kReplier)) == onComment);
        QVERIFY(commentActions(reader, post(), reply(std::nullopt)) == onAuthorless);
    }

    void fieldRules_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("error");
        // An empty value has its own message, so the check for emptiness must come before the one
        // for length.
        QTest::newRow("empty title") << "title"
                                     << "" << false << "Title is required";
        QTest::newRow("11-character title")
            << "title" << QString(11, 'a') << false << "Title is too short";
        // Twelve is the shortest title accepted, and an empty error text means the value is good.
        QTest::newRow("12-character title") << "title" << QString(12, 'a') << false << "";
        // Letters outside the basic plane count once, not as two UTF-16 units.
        QTest::newRow("11 letters, 22 units")
            << "title" << QString::fromUtf8("𝔸𝔸𝔸𝔸𝔸𝔸𝔸𝔸𝔸𝔸𝔸") << false << "Title is too short";
        QTest::newRow("200-character title") << "title" << QString(200, 'a') << false << "";
        // The upper limit is inclusive: 200 letters pass and 201 fail.
        QTest::newRow("201-character title") << "title" << QString(201, 'a') << false
                                             << "Title is too long (at most 200 characters)";
        QTest::newRow("empty article") << "article"
                                       << "" << false << "Article content is required";
        QTest::newRow("19-character article")
            << "article" << QString(19, 'b') << false << "Article is too short";
        QTest::newRow("20-character article") << "article" << QString(20, 'b') << false << "";
        QTest::newRow("empty comment") << "comment"
                                       << "" << false << "Comment content is required";
        QTest::newRow("19-character comment")
            << "comment" << QString(19, 'c') << false << "Comment is too short";
        // A picture lifts both rules for a comment: the text may be missing, or shorter than the
        // 20 characters asked for otherwise.
        QTest::newRow("a picture with no text") << "comment"
                                                << "" << true << "";
        QTest::newRow("a picture with a short text") << "comment"
                                                     << "ok" << true << "";
        QTest::newRow("19-character report")
            << "report" << QString(19, 'r') << false << "Report is too short";
        QTest::newRow("20-character report") << "report" << QString(20, 'r') << false << "";
    }
    void fieldRules() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, picture);
        QFETCH(QString, error);
        // Chooses the function under test by the field's name. Anything that is not title, article
        // or comment goes to reportError, so a misspelt name in the table would test the wrong
        // rule. The picture flag matters just to comments.
        const QString got = field == "title"     ? titleError(value)
                            : field == "article" ? articleError(value)
                            : field == "comment" ? commentError(value, picture)
                                                 : reportError(value);
        QCOMPARE(got, error);
    }

    void reportPrefixesAreExact() {
        // The padding that starts each continued line. The texts are compared whole, so the two
        // spaces before some line breaks count as well.
        const QString spaces(52, ' ');
        QCOMPARE(reportPrefix(post()), "Article ID - 10 ----  \n" + spaces +
                                           "Article - Post body ---- \n" + spaces + "Report - ");
        // For a comment, its id gets a line of its own and its body takes the place of the post's
        // body; the post's id still comes first.
        QCOMPARE(reportPrefix(post(), reply(kReplier)),
                 "Article ID - 10 ----  \n" + spaces + "Comment ID - 77 ----  \n" + spaces +
                     "Comment - Comment body ---- \n" + spaces + "Report - ");
        // A body holding %1 stays as written.
        Article odd = post();
        // Chained QString::arg calls would take a %1 inside inserted text for a placeholder and
        // overwrite it. This body catches that.
        odd.setContent("100%1 sure");
        QVERIFY(reportPrefix(odd).contains("Article - 100%1 sure ---- "));
    }

    // What the service sends: the author and both time stamps are required of a post; a comment
    // may have lost its author. Time stamps are kept in UTC.
    void recordsFromTheService_data() {
        // createdAt is compared just for rows that are accepted; refused rows leave it empty.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("createdAt");
        const QByteArray user = R"("user_id": {"id": 1, "name": "Ada"})";
        QTest::newRow("complete") << R"({"id": 1, )" + user + R"(, "title": "T", "content": "C",
            "created_at": {"Time": "2026-03-01T10:00:00Z"}, "updated_at": {"Time": "2026-03-01T10:00:00Z"}})"
                                  << true << "2026-03-01 10:00:00";
        // 11:30 at one hour ahead of UTC is 10:30 in UTC. The row has no title or content and is
        // still accepted, so those two are not required.
        QTest::newRow("offset time") << R"({"id": 1, )" + user + R"(,
            "created_at": {"Time": "2026-03-01T11:30:00+01:00"}, "updated_at": {"Time": "2026-03-01T10:00:00Z"}})"
                                     << true << "2026-03-01 10:30:00";
        QTest::newRow("no update time") << R"({"id": 1, )" + user + R"(,
            "created_at": {"Time": "2026-03-01T10:00:00Z"}})"
                                        << false << "";
        // A readable time is refused when it comes as a plain string instead of an object with a
        // Time key.
        QTest::newRow("time as text") << R"({"id": 1, )" + user + R"(,
            "created_at": "2026-03-01 10:00:00", "updated_at": {"Time": "2026-03-01T10:00:00Z"}})"
                                      << false << "";
        QTest::newRow("time that does not parse") << R"({"id": 1, )" + user + R"(,
            "created_at": {"Time": "yesterday"}, "updated_at": {"Time": "2026-03-01T10:00:00Z"}})"
                                                  << false << "";
        // The literal is wrapped by hand because the other rows become a QByteArray by joining
        // with the user fragment. A bare literal would be stored as a QString and not fit the
        // column.
        QTest::newRow("no author") << QByteArray(R"({"id": 1,
            "created_at": {"Time": "2026-03-01T10:00:00Z"}, "updated_at": {"Time": "2026-03-01T10:00:00Z"}})")
                                   << false << "";
    }
    void recordsFromTheService() {
        QFETCH(QByteArray, json);
        QFETCH(bool, accepted);
        QFETCH(QString, createdAt);
        const QJsonObject object = QJsonDocument::fromJson(json).object();
        // Guards the table itself: a typing error in the JSON would give an empty object, which
        // would be refused and make the rejecting rows pass for the wrong reason.
        QVERIFY(!object.isEmpty());
        // Refusal is reported by an exception, so both ways out are checked: reaching the next
        // line needs an accepted row, and landing in the handler needs a refused one.
        try {
            const Article article = Article::fromJson(object);
            QVERIFY2(accepted, "a post the service could not have meant was read");
            QCOMPARE(article.createdAt(), createdAt);
        } catch (const std::exception&) {
            QVERIFY2(!accepted, "a good post was refused");
        }
    }

    void commentWithoutAuthorReadsDeleted() {
        const Comment orphan = reply(std::nullopt);
        QVERIFY(!orphan.hasAuthor());
        QCOMPARE(orphan.authorName(), "Deleted");
        // The post's id is read from articleId but written as article_id, so what toJson gives is
        // not what reply() fed in.
        QCOMPARE(orphan.toJson().value("article_id").toInteger(), qint64(10));
        // The missing author is left out on writing too, instead of being sent as null or zero.
        QVERIFY(!orphan.toJson().contains("user_id"));
    }
};

QTEST_GUILESS_MAIN(ForumRulesTest)
#include "test_forum_rules.moc"
