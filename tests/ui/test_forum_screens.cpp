// The forum and reading screens as the router builds them, against the real service: which
// actions each reader sees on a post, the forms keeping what was typed beside their errors, and
// a study note opened with its formulas typeset.
#include "providers/forum_provider.h"
#include "providers/study_note_provider.h"
#include "providers/user_provider.h"
#include "routes/navigator.h"
#include "support/await.h"
#include "support/reference_service.h"
#include "support/screen_harness.h"

#include <QQuickItem>
#include <QTest>

namespace {

struct Account {
    QString email;
    QString password;
};

// Ada writes the post under test, Tunde is a reader who did not write it, and the moderator is
// offered all four actions on it.
const Account kAda{"ada.obi@example.com", "practise-daily-1"};
const Account kTunde{"tunde.bello@example.com", "past-questions-2"};
const Account kModerator{"moderator@example.com", "keep-it-civil-4"};

bool shown(UiHarness& ui, const char* name) {
    return ui.find(QString::fromLatin1(name)) != nullptr;
}

} // namespace

// Declares the optional account as a metatype, which the data column and QFETCH rely on. The macro
// belongs at global scope, ahead of the first use.
Q_DECLARE_METATYPE(std::optional<Account>)

class ForumScreensTest : public QObject {
    Q_OBJECT
    ReferenceService m_service;
    // Written once in initTestCase() and then read by each row of actionsOnAPost(). It is the
    // article the service handed back, not the local draft.
    Article m_post;

    // Needs the running service and a harness on which prepare() has already been called; the
    // screens may be loaded afterwards.
    static void signIn(UiHarness& ui, const Account& account) {
        QCOMPARE(
            await(ui.app()->holder<UserProvider>()->loginTask(account.email, account.password)),
            QString());
    }

private slots:
    void initTestCase() {
        QVERIFY2(m_service.start(), qPrintable(m_service.error()));
        // This harness is used for its providers alone, so no screen is loaded.
        UiHarness ui;
        ui.prepare();
        signIn(ui, kAda);
        Article draft;
        draft.setTitle("Ada's question about vectors");
        draft.setContent("How do you resolve a force into two components?");
        const auto stored = await(ui.app()->holder<ArticleProvider>()->insertTask(draft));
        QVERIFY(stored);
        m_post = *stored;
    }

    void actionsOnAPost_data() {
        QTest::addColumn<std::optional<Account>>("reader");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QStringList>("hidden");
        // Each row splits these four names between visible and hidden, so an action that turns up
        // for the wrong reader fails as surely as one that is missing.
        const QStringList all{"editPost", "deletePost", "reportPost", "blockAuthor"};
        QTest::newRow("signed out") << std::optional<Account>() << QStringList{} << all;
        QTest::newRow("author") << std::optional<Account>(kAda)
                                << QStringList{"editPost", "deletePost"}
                                << QStringList{"reportPost", "blockAuthor"};
        QTest::newRow("other reader")
            << std::optional<Account>(kTunde) << QStringList{"reportPost", "blockAuthor"}
            << QStringList{"editPost", "deletePost"};
        QTest::newRow("moderator") << std::optional<Account>(kModerator) << all << QStringList{};
    }
    void actionsOnAPost() {
        QFETCH(std::optional<Account>, reader);
        QFETCH(QStringList, visible);
        QFETCH(QStringList, hidden);
        UiHarness ui(1280, 720);
        ui.prepare();
        // An empty optional is the signed-out reader. Sign-in comes before load(), so the screens
        // start with the account in place.
        if (reader)
            signIn(ui, *reader);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        ui.navigator()->push("/article-details", QVariant::fromValue(m_post));
        // Waiting for the title first matters for the hidden names: on a page not yet built they
        // would be absent too.
        QTRY_VERIFY(shown(ui, "postTitle"));
        QCOMPARE(ui.find("postTitle")->property("text").toString(), m_post.title());
        for (const QString& name : visible)
            QVERIFY2(ui.find(name), qPrintable(name));
        for (const QString& name : hidden)
            QVERIFY2(!ui.find(name), qPrintable(name));
        // "+" asks a signed-out reader to sign in first.
        QVERIFY(ui.click("addComment"));
        QTRY_COMPARE(ui.navigator()->location(), reader ? "/comment-form" : "/entry");
    }

    void aRefusedFormKeepsWhatWasTyped() {
        UiHarness ui(400, 800);
        ui.prepare();
        signIn(ui, kTunde);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        ui.navigator()->push("/article-form");
        QTRY_VERIFY(shown(ui, "title"));
        // Seven characters, which the form refuses as too short; the content is left empty, so one
        // submission has to show both errors.
        QVERIFY(ui.type("title", "Help me"));
        QVERIFY(ui.click("submitPost"));
        QTRY_VERIFY(shown(ui, "titleError"));
        QCOMPARE(ui.find("titleError")->property("text").toString(), "Title is too short");
        QCOMPARE(ui.find("contentError")->property("text").toString(),
                 "Article content is required");
        QCOMPARE(ui.find("title")->property("text").toString(), "Help me");
        QCOMPARE(ui.navigator()->location(), "/article-form");
        // Typing again clears the field's error at once.
        QVERIFY(ui.type("title", " with physics"));
        QTRY_VERIFY(!shown(ui, "titleError"));
    }

    void aStudyNoteOpensWithItsFormulasTypeset() {
        UiHarness ui(1280, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        // Fetched before the page opens, and awaited so that subjects() below is filled when the
        // card's number is worked out.
        await(ui.app()->holder<StudyNoteProvider>()->getSubjectsTask());
        ui.navigator()->push("/study-note");
        QTRY_VERIFY(shown(ui, "readingCard0"));
        // Mathematics: its first note has display formulas.
        const auto subjects = ui.app()->holder<StudyNoteProvider>()->subjects();
        const auto maths = std::find_if(subjects.cbegin(), subjects.cend(),
                                        [](const Subject& s) { return s.id() == 2; });
        QVERIFY(maths != subjects.cend());
        // Cards are numbered by position in subjects(), not by id: if the subject with id 2 stands
        // second, its card is readingCard1.
        const QString card = QStringLiteral("readingCard%1").arg(maths - subjects.cbegin());
        ui.find(card)->setProperty("open", true);
        QTRY_VERIFY(shown(ui, "chapterCard0"));
        ui.find("chapterCard0")->setProperty("open", true);
        // At least one formula must be there before the errors are read, since a page with none
        // would also give an empty error list.
        QTRY_VERIFY_WITH_TIMEOUT(!ui.findAll("formulaImage").isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(ui.imagesReady(), 30000);
        QCOMPARE(ui.formulaErrors(), QStringList());
    }
};

QTEST_MAIN(ForumScreensTest)
#include "test_forum_screens.moc"
