// Study notes, novels and the forum against the real service: notes kept for an offline visit,
// posts with pictures under names the service makes, the service refusing another reader's
// edit, the moderator's edit, comments that are only a picture, reports and blocks.
#include "providers/forum_provider.h"
#include "providers/study_note_provider.h"
#include "providers/user_provider.h"
#include "support/await.h"
#include "support/reference_service.h"
#include "support/test_profile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// Drives the note, novel, post and comment providers against one running service, started once in
// initTestCase and shared by all the tests below. Each test makes its own TestProfile and
// providers, signs in where an account is needed, then awaits provider tasks and checks both the
// result and the state the provider keeps. The service outlives each test, so list checks use
// lower bounds or look for the id just made instead of exact totals.
struct Account {
    const char* email;
    const char* password;
    qint64 id;
};
// The ids are compared with authorId and passed to blockTask, so they must match the service's
// accounts just as the emails and passwords do.
const Account kAda{"ada.obi@example.com", "practise-daily-1", 1};
const Account kTunde{"tunde.bello@example.com", "past-questions-2", 2};
const Account kModerator{"moderator@example.com", "keep-it-civil-4", 4};

// A small real PNG file in `dir`.
QString pictureFile(const QString& dir, const QString& name) {
    // A QImage made from a size has undefined pixels until it is filled.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString path = dir + "/" + name;
    image.save(path, "PNG");
    return path;
}

// No id or author is set here. Without a picture the picked file is an empty string.
Article draft(const QString& title, const QString& content, const QString& picture = {}) {
    Article article;
    article.setTitle(title);
    article.setContent(content);
    article.setPickedFile(picture);
    return article;
}

} // namespace

class ReadingForumTest : public QObject {
    Q_OBJECT
    ReferenceService m_service;

    // Logging out first lets one test switch accounts on the same provider. loginTask gives an
    // empty string on success, so a failure prints its message. A failed QCOMPARE leaves only this
    // helper: the test is marked failed but its remaining lines still run.
    static void signIn(UserProvider& users, const Account& account) {
        users.logout();
        QCOMPARE(await(users.loginTask(account.email, account.password)), QString());
    }

private slots:
    // A failure here makes Qt Test skip the other tests.
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.error())); }

    void notesStayAfterGoingOffline() {
        TestProfile profile;
        StudyNoteProvider notes(nullptr);
        await(notes.getSubjectsTask());
        QVERIFY(notes.loaded());
        QVERIFY(notes.subjects().size() >= 6);
        // This online read also fills the cache that the offline read at the end depends on.
        const QList<StudyNote> maths = await(notes.getNotesBySubjectIdTask(2));
        QVERIFY(maths.size() >= 2);
        // Several notes may share a chapter: 1, 1, 2 passes, 2, 1 fails.
        for (qsizetype i = 1; i < maths.size(); ++i)
            QVERIFY(maths[i - 1].chapter() <= maths[i].chapter());
        QVERIFY(maths.first().note().contains('$'));

        profile.platform().connectivity->status = platform::ConnectivityStatus::None;
        // Held by value, so the reload below cannot change what it is compared with.
        const QList<Subject> before = notes.subjects();
        await(notes.getSubjectsTask());
        QVERIFY(notes.offline());
        QVERIFY(notes.loaded());
        QVERIFY(notes.subjects() == before);
        // Cached notes need no service.
        QVERIFY(await(notes.getNotesBySubjectIdTask(2)) == maths);
    }

    void offlineBeforeAnyLoadShowsTheNotice() {
        TestProfile profile;
        // Set before the first load, so there is no earlier answer to fall back on: offline is
        // true while loaded stays false, unlike the test above.
        profile.platform().connectivity->status = platform::ConnectivityStatus::None;
        LiteratureSummaryProvider novels(nullptr);
        await(novels.getLiteraturesTask());
        QVERIFY(novels.offline());
        QVERIFY(!novels.loaded());
    }

    void novelsAndTheirChapters() {
        TestProfile profile;
        LiteratureSummaryProvider novels(nullptr);
        await(novels.getLiteraturesTask());
        QVERIFY(novels.literatures().size() >= 3);
        for (const Literature& novel : novels.literatures()) {
            const auto chapters = await(novels.getByLiteratureIdTask(novel.id()));
            QVERIFY2(!chapters.isEmpty(), qPrintable(novel.name()));
            QCOMPARE(chapters.first().chapter(), 1);
        }
        // An id that matches no novel gives an empty list.
        QVERIFY(await(novels.getByLiteratureIdTask(999)).isEmpty());
    }

    void postsWithPicturesAndWhoMayChangeThem() {
        TestProfile profile;
        UserProvider users(nullptr);
        ArticleProvider articles(nullptr);
        signIn(users, kAda);

        const QString picture = pictureFile(profile.dir(), "my holiday photo.png");
        const auto made =
            await(articles.insertTask(draft("Revision timetable that works",
                                            "Three subjects a day, one past paper each", picture)));
        QVERIFY2(made, qPrintable(articles.lastFailure()));
        // The pattern is anchored at both ends: 32 lowercase hex digits and the extension, so no
        // part of "my holiday photo.png" can survive in the name.
        QVERIFY(QRegularExpression("^[0-9a-f]{32}\\.png$").match(made->image()).hasMatch());
        QCOMPARE(made->authorId(), kAda.id);

        // Another reader's edit is refused by the service, and nothing changes.
        signIn(users, kTunde);
        // The copy keeps the post's id, so the update targets Ada's post with just the title
        // changed.
        Article edit = *made;
        edit.setTitle("Tunde rewrote Ada's post");
        QVERIFY(!await(articles.updateTask(edit)));
        QVERIFY(articles.lastFailure().contains("Failed to add article"));
        // Reloading makes the checks below compare what the service holds, not the edited copy.
        await(articles.getAllTask());
        const auto kept = std::find_if(articles.articles().cbegin(), articles.articles().cend(),
                                       [&](const Article& a) { return a.id() == made->id(); });
        QVERIFY(kept != articles.articles().cend());
        QCOMPARE(kept->title(), "Revision timetable that works");
        QCOMPARE(kept->image(), made->image());

        // The moderator may.
        signIn(users, kModerator);
        edit.setTitle("Revision timetable (edited)");
        const auto moderated = await(articles.updateTask(edit));
        QVERIFY2(moderated, qPrintable(articles.lastFailure()));
        QCOMPARE(moderated->title(), "Revision timetable (edited)");
        // Saving as moderator does not take over the post: Ada stays its author.
        QCOMPARE(moderated->authorId(), kAda.id);
    }

    void aFileThatIsNotAPictureIsRefusedClearly() {
        TestProfile profile;
        UserProvider users(nullptr);
        ArticleProvider articles(nullptr);
        signIn(users, kAda);
        // The name ends in .png but the bytes are text, so the refusal has to come from the
        // content.
        QFile script(profile.dir() + "/notes.png");
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho not a picture\n");
        // Closing flushes the buffered bytes to disk before the upload reads the file.
        script.close();
        QVERIFY(!await(articles.insertTask(draft(
            "A post with a fake picture", "The picture is really a script", script.fileName()))));
        QVERIFY2(articles.lastFailure().contains("not a picture"),
                 qPrintable(articles.lastFailure()));
    }

    void commentsReportsAndBlocks() {
        TestProfile profile;
        UserProvider users(nullptr);
        ArticleProvider articles(nullptr);
        CommentProvider comments(nullptr);
        signIn(users, kAda);
        const auto post = await(articles.insertTask(
            draft("Which novel for Literature?", "Which of the novels are you reading first?")));
        QVERIFY(post);

        signIn(users, kTunde);
        // The content is never set, and the service stores it as an empty string.
        Comment onlyPicture;
        onlyPicture.setArticleId(post->id());
        onlyPicture.setPickedFile(pictureFile(profile.dir(), "cover.png"));
        const auto stored = await(comments.insertTask(onlyPicture));
        QVERIFY2(stored, qPrintable(comments.lastFailure()));
        QCOMPARE(stored->content(), "");
        QVERIFY(!stored->image().isEmpty());
        // The post was made in this test, so the count can be exact.
        QCOMPARE(int(await(comments.getByArticleIdTask(post->id())).size()), 1);

        QVERIFY(await(articles.sendReportTask("Article ID - 1 ----  \nReport - spam link here")));
        QVERIFY(await(users.blockTask(kAda.id)));
        QVERIFY(!await(users.blockTask(kTunde.id))); // oneself
        // The block shows in the list only after a reload made while Tunde is signed in.
        await(articles.getAllTask());
        for (const Article& article : articles.articles())
            QVERIFY(article.authorId() != kAda.id);

        // Signed out, the list is the unfiltered one and carries Ada's post.
        users.logout();
        await(articles.getAllTask());
        QVERIFY(std::any_of(articles.articles().cbegin(), articles.articles().cend(),
                            [&](const Article& a) { return a.id() == post->id(); }));
        QVERIFY(!await(articles.sendReportTask("A report from nobody signed in")));
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc code is included after it.
QTEST_MAIN(ReadingForumTest)
#include "test_reading_forum.moc"
