/*
 * Decides from its arguments alone which actions a reader gets, whether a text is accepted, and
 * how a report begins. Nothing is stored between calls. The field checks test in order and return
 * the first message that applies.
 */
#include "screens/forum/forum_rules.h"

namespace ForumRules {

namespace {
// Each part of a report sits on its own line, indented to line up in the moderators' list.
const QString kIndent = QString(52, QLatin1Char(' '));
} // namespace

PostActions postActions(const Viewer& viewer, const Article& article) {
    // Must come first, since the id is dereferenced below.
    if (!viewer.signedIn())
        return {};
    const bool author = *viewer.userId == article.authorId();
    const bool mayChange = author || viewer.isModerator();
    // In order: edit, remove, report, block. For a post by 9, reader 9 gets {true, true, false,
    // false}, and moderator 7 gets all four.
    return {mayChange, mayChange, !author, !author};
}

CommentActions commentActions(const Viewer& viewer, const Article& article,
                              const Comment& comment) {
    if (!viewer.signedIn())
        return {};
    // A comment without an author belongs to nobody: it cannot be reported, and only the moderator
    // may change it.
    const bool wrote = comment.hasAuthor() && comment.authorId() == *viewer.userId;
    const bool mayChange = wrote || viewer.isModerator();
    // The order here is report, block, edit, remove, unlike PostActions. Reader 5 with an own
    // comment under a post by 9 gets {false, true, true, true}.
    return {comment.hasAuthor() && !wrote, *viewer.userId != article.authorId(), mayChange,
            mayChange};
}

// Counts code points: an emoji outside the basic plane is 1 where size() gives 2, but a letter
// plus a combining accent is 2.
int characters(const QString& text) {
    return int(text.toUcs4().size());
}

QString titleError(const QString& title) {
    if (title.isEmpty())
        return QStringLiteral("Title is required");
    // Both bounds are inclusive: 12 and 200 characters pass, 11 and 201 do not. Spaces count, as
    // nothing is trimmed.
    if (characters(title) < kMinTitle)
        return QStringLiteral("Title is too short");
    if (characters(title) > kMaxTitle)
        return QStringLiteral("Title is too long (at most %1 characters)").arg(kMaxTitle);
    return {};
}

QString articleError(const QString& content) {
    if (content.isEmpty())
        return QStringLiteral("Article content is required");
    if (characters(content) < kMinText)
        return QStringLiteral("Article is too short");
    if (characters(content) > kMaxText)
        return QStringLiteral("Article is too long (at most %1 characters)").arg(kMaxText);
    return {};
}

QString commentError(const QString& content, bool hasPicture) {
    // A picture lifts only the lower bound: five characters pass with one and are too short
    // without, while the maximum holds either way.
    if (hasPicture)
        return characters(content) > kMaxText
                   ? QStringLiteral("Comment is too long (at most %1 characters)").arg(kMaxText)
                   : QString();
    if (content.isEmpty())
        return QStringLiteral("Comment content is required");
    if (characters(content) < kMinText)
        return QStringLiteral("Comment is too short");
    if (characters(content) > kMaxText)
        return QStringLiteral("Comment is too long (at most %1 characters)").arg(kMaxText);
    return {};
}

QString reportError(const QString& reason) {
    return characters(reason) < kMinReport ? QStringLiteral("Report is too short") : QString();
}

QString reportPrefix(const Article& article) {
    // arg() applies to the first literal only and the content is joined with +, so a "%1" typed by
    // a user stays as it is.
    return QStringLiteral("Article ID - %1 ----  \n").arg(article.id()) + kIndent +
           QStringLiteral("Article - ") + article.content() + QStringLiteral(" ---- \n") + kIndent +
           QStringLiteral("Report - ");
}

QString reportPrefix(const Article& article, const Comment& comment) {
    // Names the post by id alone and quotes the comment's text instead of the post's.
    return QStringLiteral("Article ID - %1 ----  \n").arg(article.id()) + kIndent +
           QStringLiteral("Comment ID - %1 ----  \n").arg(comment.id()) + kIndent +
           QStringLiteral("Comment - ") + comment.content() + QStringLiteral(" ---- \n") + kIndent +
           QStringLiteral("Report - ");
}

} // namespace ForumRules
