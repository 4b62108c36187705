// Checks the forum and reading endpoints of a running studyquill-service (default seed):
// who may change what, blocked authors hidden from the blocker only, reports kept, pictures
// checked and stored under names the service makes, and the public reading content.
// Usage: service_forum_check PORT
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <httplib.h>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
using nlohmann::json;

// Set once by main before the first check runs; client() reads it for each connection.
int g_port = 0;
constexpr std::int64_t kModeratorId = 4;
// The eight signature bytes of a PNG file followed by 64 zero bytes, 72 in all. It is not a
// picture that could be drawn, so a check that expects 201 for it relies on the service judging by
// the leading bytes.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\0');

// Each call makes a new client, so no connection is carried from one request to the next. The
// service is reached over TLS on the local machine without verifying its certificate, so a
// self-signed one will do. The timeouts are in seconds and keep a service that hangs from stalling
// the run for good.
std::unique_ptr<httplib::SSLClient> client() {
    auto made = std::make_unique<httplib::SSLClient>("127.0.0.1", g_port);
    made->enable_server_certificate_verification(false);
    made->set_connection_timeout(5);
    made->set_read_timeout(15);
    made->set_write_timeout(15);
    return made;
}

struct Account {
    std::int64_t id;
    std::string token;
};

// The id is supplied by the caller and not compared with the answer, so it has to match the seeded
// or newly registered account. The token is kept exactly as received, because auth() sends it as
// the whole Authorization value. A failed sign-in throws, which main counts as a failure of the
// check that asked for it.
Account signIn(const std::string& email, const std::string& password, std::int64_t id) {
    const auto result = client()->Post(
        "/api/login", json{{"email", email}, {"password", password}}.dump(), "application/json");
    if (!result || result->status != 200)
        throw std::runtime_error("sign-in of " + email + " failed");
    return {id, json::parse(result->body).at("token").get<std::string>()};
}

// Signs in on first use and keeps the session for the rest of the run, so the checks share it. If
// the sign-in throws, the static stays uninitialised and the next call tries again. The id 1 given
// here is the one the blocking check uses for Ada, as 2 is for Tunde.
const Account& ada() {
    static const Account account = signIn("ada.obi@example.com", "practise-daily-1", 1);
    return account;
}
const Account& tunde() {
    static const Account account = signIn("tunde.bello@example.com", "past-questions-2", 2);
    return account;
}
const Account& moderator() {
    static const Account account = signIn("moderator@example.com", "keep-it-civil-4", kModeratorId);
    return account;
}

// A null account stands for a signed-out caller and sends no Authorization header at all, which
// lets the case tables treat that caller like any other.
httplib::Headers auth(const Account* account) {
    return account ? httplib::Headers{{"Authorization", account->token}} : httplib::Headers{};
}

// The status stays -1 when no response arrived, which equals no HTTP status, so expect() reports
// it as an ordinary mismatch.
struct Answer {
    int status = -1;
    json body;
};

// Parsing is told not to throw, so a body that is not JSON still yields its status, with a
// discarded value as the body. Reading a field from such a body with at() or value() throws, and
// main turns that into a failed check.
Answer answerOf(const httplib::Result& result) {
    if (!result)
        return {};
    return {result->status, json::parse(result->body, nullptr, false)};
}

// The four strings of an item are name, content, file name and content type. The picture goes out
// under a file name that climbs out of its folder and with a generic type, so neither can serve as
// the stored name or tell the service which kind of picture it is.
httplib::MultipartFormDataItems postForm(const std::string& title, const std::string& content,
                                         const std::string* picture = nullptr) {
    httplib::MultipartFormDataItems items{{"title", title, "", ""}, {"content", content, "", ""}};
    if (picture)
        items.push_back({"image", *picture, "../../evil name.png", "application/octet-stream"});
    return items;
}

Answer createPost(const Account* account, const httplib::MultipartFormDataItems& form) {
    return answerOf(client()->Post("/api/articles", auth(account), form));
}

// The article id travels as form text next to the content. Without a picture no image part is sent
// at all, which is how the check for an empty comment differs from the one for a picture alone.
Answer createReply(const Account* account, std::int64_t articleId, const std::string& content,
                   const std::string* picture = nullptr) {
    httplib::MultipartFormDataItems items{{"content", content, "", ""},
                                          {"article_id", std::to_string(articleId), "", ""}};
    if (picture)
        items.push_back({"image", *picture, "photo.png", "application/octet-stream"});
    return answerOf(client()->Post("/api/comments", auth(account), items));
}

// The library has no multipart PATCH: the same form written by hand.
httplib::Result patchForm(const std::string& path, const Account* account,
                          const httplib::MultipartFormDataItems& items) {
    // The boundary must not occur inside any item, or the form would be cut there. No test here
    // sends it as content.
    const std::string boundary = "studyquill-check-boundary-7f3a";
    std::string body;
    for (const auto& item : items) {
        // Each part is its headers, a blank line and the content. A title item becomes the
        // boundary line, Content-Disposition with name="title", an empty line and the title; file
        // name and type are added only for items that have them, which is what marks a picture.
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + item.name + "\"";
        if (!item.filename.empty())
            body += "; filename=\"" + item.filename + "\"";
        body += "\r\n";
        if (!item.content_type.empty())
            body += "Content-Type: " + item.content_type + "\r\n";
        body += "\r\n" + item.content + "\r\n";
    }
    // Two more dashes after the boundary close the form; without them the last part would have no
    // proper end.
    body += "--" + boundary + "--\r\n";
    return client()->Patch(path, auth(account), body, "multipart/form-data; boundary=" + boundary);
}

// Prints only on a mismatch and returns the outcome, so callers collect results with &= and go on:
// one run then shows each failed expectation instead of stopping at the first.
bool expect(const std::string& what, int got, int wanted) {
    if (got == wanted)
        return true;
    std::cerr << "  " << what << ": status " << got << ", expected " << wanted << "\n";
    return false;
}

bool expectTrue(const std::string& what, bool condition) {
    if (!condition)
        std::cerr << "  " << what << "\n";
    return condition;
}

// Ids are read with at(), so an entry without one throws and fails the whole check rather than
// counting as not found.
bool containsId(const json& list, std::int64_t id) {
    for (const json& entry : list)
        if (entry.at("id") == id)
            return true;
    return false;
}

// Who may edit and delete a post and a comment of Ada's: the table of callers.
bool onlyAuthorOrModeratorChanges() {
    struct Case {
        const char* who;
        const Account* account;
        int status;
    };
    const std::vector<Case> cases = {
        {"nobody signed in", nullptr, 401},
        {"another reader", &tunde(), 403},
        {"the author", &ada(), 200},
        {"the moderator", &moderator(), 200},
    };
    bool ok = true;
    for (const Case& c : cases) {
        const Answer post =
            createPost(&ada(), postForm("A post to be changed", "Written by Ada herself"));
        const Answer reply =
            createReply(&ada(), post.body.value("id", 0), "A comment to be changed");
        const std::int64_t postId = post.body.value("id", 0);
        const std::int64_t replyId = reply.body.value("id", 0);
        ok &= expect("creating the post", post.status, 201);
        const std::string label = std::string(" by ") + c.who;
        const Answer edited = answerOf(
            patchForm("/api/articles/" + std::to_string(postId), c.account,
                      postForm("A post that was changed", "Changed by " + std::string(c.who))));
        ok &= expect("post edit" + label, edited.status, c.status);
        // The comment is edited and deleted before its post is, so that its statuses are judged
        // while the post still exists.
        const Answer replyEdited = answerOf(patchForm(
            "/api/comments/" + std::to_string(replyId), c.account,
            httplib::MultipartFormDataItems{{"content", "Changed comment", "", ""},
                                            {"article_id", std::to_string(postId), "", ""}}));
        ok &= expect("comment edit" + label, replyEdited.status, c.status);
        ok &= expect(
            "comment delete" + label,
            answerOf(client()->Delete("/api/comments/" + std::to_string(replyId), auth(c.account)))
                .status,
            c.status);
        ok &= expect(
            "post delete" + label,
            answerOf(client()->Delete("/api/articles/" + std::to_string(postId), auth(c.account)))
                .status,
            c.status);
        // A refused change leaves the post as its author wrote it.
        const Answer list = answerOf(client()->Get("/api/articles/unauth"));
        // Only the refused rounds, 401 and 403, compare the title, because after a 200 the post
        // has been deleted and should not be in the list.
        for (const json& entry : list.body)
            if (entry.at("id") == postId && c.status != 200)
                ok &= expectTrue("a refused edit changed the post",
                                 entry.at("title") == "A post to be changed");
        // Both sides are booleans: for 403 the post must still be listed, for 200 it must be gone.
        // The label speaks of a refused delete, but the same line also catches an accepted delete
        // that removed nothing.
        ok &= expectTrue("post still listed after a refused delete" + label,
                         containsId(list.body, postId) == (c.status != 200));
    }
    return ok;
}

bool blockedAuthorsAreHiddenFromTheBlocker() {
    // A new reader is registered because the blocks stay with the account; blocking from a shared
    // account would change what later checks see. The process id in the name makes a clash with
    // the reader of an earlier run unlikely.
    const std::string name = "forum_reader_" + std::to_string(::getpid());
    const auto registered = client()->Post("/api/register",
                                           json{{"name", "Forum Reader"},
                                                {"username", name},
                                                {"email", name + "@example.com"},
                                                {"password", "reads-the-forum-5"}}
                                               .dump(),
                                           "application/json");
    if (!registered || registered->status != 200)
        throw std::runtime_error("registration of a reader failed");
    const std::int64_t readerId = json::parse(registered->body).value("id", std::int64_t{0});
    const Account reader = signIn(name + "@example.com", "reads-the-forum-5", readerId);
    const Answer post =
        createPost(&ada(), postForm("Ada's post before the block", "Anyone may read it"));
    const std::int64_t postId = post.body.value("id", 0);
    const Answer byTunde = createReply(&tunde(), postId, "Tunde's comment under Ada's post");
    // The single & evaluates both sides, so a failure of the first does not hide the second; &&
    // would skip it.
    bool ok = expect("creating", post.status, 201) & expect("commenting", byTunde.status, 201);
    ok &= expect(
        "blocking oneself",
        answerOf(client()->Post("/api/users/block", auth(&reader),
                                json{{"blocked_user_id", reader.id}}.dump(), "application/json"))
            .status,
        422);
    ok &= expect("blocking Ada",
                 answerOf(client()->Post("/api/users/block", auth(&reader),
                                         json{{"blocked_user_id", 1}}.dump(), "application/json"))
                     .status,
                 200);
    ok &= expect("blocking Tunde",
                 answerOf(client()->Post("/api/users/block", auth(&reader),
                                         json{{"blocked_user_id", 2}}.dump(), "application/json"))
                     .status,
                 200);
    // The lists are fetched after both blocks: one as the blocker, one as another signed-in
    // account and one signed out. Only the first may differ, which shows that a block acts on the
    // reader's view and not on the post.
    const Answer forReader = answerOf(client()->Get("/api/articles", auth(&reader)));
    const Answer forOthers = answerOf(client()->Get("/api/articles", auth(&moderator())));
    const Answer unauth = answerOf(client()->Get("/api/articles/unauth"));
    ok &= expectTrue("the blocker still sees Ada's post", !containsId(forReader.body, postId));
    ok &= expectTrue("others lost Ada's post", containsId(forOthers.body, postId));
    ok &= expectTrue("signed-out readers lost Ada's post", containsId(unauth.body, postId));
    // Looks at the whole list, not just the new post, so older posts of accounts 1 and 2 must be
    // hidden as well. The user_id of an entry is an object describing the author, not a number.
    for (const json& entry : forReader.body)
        ok &= expectTrue("a blocked author's post reached the blocker",
                         entry.at("user_id").at("id") != 1 && entry.at("user_id").at("id") != 2);
    const std::string path = "/api/comments/article/" + std::to_string(postId);
    // Tunde's comment is the only one under this new post, so the blocker must get an empty list
    // and Ada exactly one entry.
    ok &= expectTrue("the blocker still sees Tunde's comment",
                     answerOf(client()->Get(path, auth(&reader))).body.empty());
    ok &= expectTrue("others lost Tunde's comment",
                     answerOf(client()->Get(path, auth(&ada()))).body.size() == 1);
    // Authors travel without their private fields.
    for (const json& entry : forOthers.body)
        ok &= expectTrue("an author's e-mail was sent", !entry.at("user_id").contains("email"));
    return ok;
}

bool reportsAreKeptAndChecked() {
    // Takes the body as JSON rather than as a string so that a value of the wrong type can be sent
    // too; the double braces in the calls build an object with the one key "report".
    const auto report = [](const Account* account, const json& body) {
        return answerOf(
                   client()->Post("/api/reports", auth(account), body.dump(), "application/json"))
            .status;
    };
    bool ok = expect(
        "a report",
        report(&tunde(), {{"report", "Article ID - 1 ----  \nReport - rude words here"}}), 200);
    ok &=
        expect("a signed-out report", report(nullptr, {{"report", "Some report text here"}}), 401);
    // Three spaces are not empty as a string, so this case needs the service to judge the text
    // without its surrounding blanks. The next one sends the number 12, which must give the same
    // 422 and not a server error.
    ok &= expect("an empty report", report(&tunde(), {{"report", "   "}}), 422);
    ok &= expect("a report that is not text", report(&tunde(), {{"report", 12}}), 422);
    return ok;
}

bool picturesAreCheckedAndRenamed() {
    struct Case {
        const char* what;
        std::string bytes;
        int status;
    };
    // One byte over the limit: 5 * 1024 * 1024 + 1 = 5242881 bytes. It still begins as a PNG, so
    // the expected 413 can only be about size, not about the kind of file.
    std::string tooLarge = kPng;
    tooLarge.resize(5 * 1024 * 1024 + 1, 'x');
    const std::vector<Case> cases = {
        {"a PNG picture", kPng, 201},
        {"a JPEG picture", std::string("\xff\xd8\xff\xe0", 4) + std::string(32, 'j'), 201},
        {"a script named .png", "#!/bin/sh\nrm -rf /\n", 415},
        {"an HTML page", "<html><script>alert(1)</script></html>", 415},
        {"a picture past 5 MB", tooLarge, 413},
    };
    // A stored name is 32 lower-case hexadecimal digits and an extension, with nothing of the name
    // that was sent. regex_match covers the whole string, so a leading folder would fail it.
    static const std::regex madeName("[0-9a-f]{32}\\.(png|jpg)");
    bool ok = true;
    for (const Case& c : cases) {
        const Answer made = createPost(
            &ada(), postForm("A post with a picture", "See the picture below", &c.bytes));
        ok &= expect(c.what, made.status, c.status);
        // A refused picture leaves no stored name to look at, so the remaining steps are for
        // accepted ones.
        if (made.status != 201)
            continue;
        const std::string name = made.body.value("image", "");
        ok &= expectTrue(std::string(c.what) + ": stored as '" + name + "'",
                         std::regex_match(name, madeName));
        // The body is compared byte for byte: a picture that was re-encoded or cut short would
        // fail even with status 200.
        const auto fetched = client()->Get("/api/static/images/article/" + name);
        ok &= expectTrue(std::string(c.what) + ": not served back as sent",
                         fetched && fetched->status == 200 && fetched->body == c.bytes);
    }
    // The slashes are percent-encoded so that the climb stays inside the last path segment; after
    // decoding it would name a file two folders up. The answer must be the same 404 as for a
    // picture that does not exist.
    ok &= expect("a name outside the folder",
                 answerOf(client()->Get("/api/static/images/article/..%2F..%2Fservice.db")).status,
                 404);
    // A comment may be only a picture; without one it needs text.
    const std::int64_t postId =
        createPost(&ada(), postForm("A post for picture comments", "Comment with pictures"))
            .body.value("id", 0);
    ok &= expect("a comment with only a picture", createReply(&tunde(), postId, "", &kPng).status,
                 201);
    ok &= expect("an empty comment", createReply(&tunde(), postId, "").status, 422);
    // Assumes that no post has the id 999999.
    ok &= expect("a comment on no post",
                 createReply(&tunde(), 999999, "A comment on nothing at all").status, 404);
    return ok;
}

// An edit with a new picture replaces the old file only once it is committed; a refused edit
// leaves the picture the author posted.
bool editedPicturesReplaceTheOldOnlyWhenCommitted() {
    // Gives the status of fetching a stored picture: 200 while the file is there, 404 once it is
    // gone, -1 when no response came.
    const auto served = [](const std::string& name) {
        const auto fetched = client()->Get("/api/static/images/article/" + name);
        return fetched ? fetched->status : -1;
    };
    // A JPEG in place of the earlier PNG, so the two pictures differ in kind as well as in
    // content.
    const std::string secondPicture = std::string("\xff\xd8\xff\xe0", 4) + std::string(40, 'n');
    const Answer post =
        createPost(&ada(), postForm("A post with a picture", "Picture to replace", &kPng));
    const std::int64_t id = post.body.value("id", 0);
    const std::string first = post.body.value("image", "");
    bool ok = expect("creating the post", post.status, 201);
    const std::string path = "/api/articles/" + std::to_string(id);
    // The order matters: the refused edit comes while the first picture is still the current one,
    // so a service that replaces the file before checking the caller would already have lost it
    // when the next line fetches it.
    ok &= expect(
        "another reader's edit",
        answerOf(patchForm(path, &tunde(),
                           postForm("A post taken over", "By somebody else", &secondPicture)))
            .status,
        403);
    ok &= expect("the first picture after a refused edit", served(first), 200);
    const Answer edited = answerOf(
        patchForm(path, &ada(), postForm("A post with a new picture", "Replaced", &secondPicture)));
    ok &= expect("the author's edit", edited.status, 200);
    const std::string second = edited.body.value("image", "");
    // The new picture must get a new name. Only then can the next two lines tell the files apart,
    // with the old name giving 404 and the new one 200.
    ok &= expectTrue("the edit kept the old picture name", !second.empty() && second != first);
    ok &= expect("the replaced picture", served(first), 404);
    ok &= expect("the new picture", served(second), 200);
    // Sends the form without an image part. That means leave the picture alone, not remove it, so
    // both the name in the answer and the file itself must survive.
    const Answer textOnly =
        answerOf(patchForm(path, &ada(), postForm("A post with a new picture", "Text only")));
    ok &= expectTrue("an edit without a picture dropped the picture",
                     textOnly.status == 200 && textOnly.body.value("image", "") == second &&
                         served(second) == 200);
    return ok;
}

bool textsAreCheckedAsCharacters() {
    struct Case {
        const char* what;
        std::string title;
        int status;
    };
    // 200 characters of three bytes each make 600 bytes, so a limit counted in bytes would refuse
    // a title that should pass. Adding one ASCII letter gives 201 characters, which must be
    // refused.
    std::string yoruba;
    for (int i = 0; i < 200; ++i)
        yoruba += "\xe1\xba\xb8"; // Ẹ: three bytes, one character
    const std::vector<Case> cases = {
        {"200 characters in Yoruba", yoruba, 201},
        {"201 characters", yoruba + "a", 422},
        {"a blank title", "   ", 422},
        {"bytes that are not UTF-8", "Title \xff\xfe here", 422},
    };
    bool ok = true;
    // The titles go out as form fields, which carry any bytes. In a JSON body the case that is not
    // UTF-8 could not be sent, because dump() throws on such text.
    for (const Case& c : cases) {
        const Answer made = createPost(&ada(), postForm(c.title, "Content of a title check"));
        ok &= expect(c.what, made.status, c.status);
        // An accepted title must come back unchanged, which also shows that the multi-byte
        // characters survived storage. A refusal must carry a message; contains() is false for a
        // body that is not an object, so a refusal without JSON fails here instead of throwing.
        if (made.status == 201)
            ok &= expectTrue(std::string(c.what) + ": title not kept",
                             made.body.at("title") == c.title);
        else
            ok &= expectTrue(std::string(c.what) + ": no message", made.body.contains("message"));
    }
    // The same endpoint and caller with valid JSON: the expected 415 is about the type of the body
    // alone, whatever its fields hold.
    ok &= expect(
        "a post sent as JSON",
        answerOf(client()->Post("/api/articles", auth(&ada()),
                                json{{"title", "JSON is not a form"}, {"content", "x"}}.dump(),
                                "application/json"))
            .status,
        415);
    return ok;
}

// No request here carries an Authorization header, so a 401 anywhere would show up as a failure.
// The counts and the mathematics subject with id 2 come from the seeded content.
bool readingIsPublic() {
    const Answer subjects = answerOf(client()->Get("/api/study-notes/subjects"));
    bool ok = expect("subjects", subjects.status, 200);
    ok &= expectTrue("fewer than six subjects with notes", subjects.body.size() >= 6);
    const Answer maths = answerOf(client()->Get("/api/study-notes/2"));
    ok &= expectTrue("no mathematics notes", maths.status == 200 && !maths.body.empty());
    for (const json& note : maths.body) {
        ok &= expectTrue("a note without its subject", note.at("subject").at("id") == 2);
        // Only the length is checked: 20 characters is what a form like YYYY-MM-DDTHH:MM:SSZ
        // takes, 10 for the day, 1 for the T, 8 for the time and 1 for the Z. Fractions of a
        // second or a numeric offset would make it longer.
        ok &= expectTrue("a time stamp not in the Time form",
                         note.at("created_at").at("Time").get<std::string>().size() == 20);
        // A dollar sign is taken as the mark of a formula in the note text.
        ok &= expectTrue("a mathematics note without a formula",
                         note.at("note").get<std::string>().find('$') != std::string::npos);
    }
    // An unknown subject must give an empty array; null or an error object would not compare
    // equal.
    ok &= expectTrue("notes of an unknown subject",
                     answerOf(client()->Get("/api/study-notes/999")).body == json::array());
    const Answer novels = answerOf(client()->Get("/api/literatures/literatures"));
    ok &= expectTrue("no novels", novels.status == 200 && novels.body.size() >= 3);
    // Follows each listed novel to its chapters, so the ids in the list must work in the path, and
    // each chapter must point back to the novel it was asked for.
    for (const json& novel : novels.body) {
        const Answer chapters = answerOf(
            client()->Get("/api/literatures/" + std::to_string(novel.at("id").get<int>())));
        ok &= expectTrue("a novel without summaries",
                         chapters.status == 200 && !chapters.body.empty());
        for (const json& chapter : chapters.body)
            ok &= expectTrue("a summary of another novel",
                             chapter.at("literature").at("id") == novel.at("id"));
    }
    return ok;
}
} // namespace

// Runs the checks one after another in the order of the table, since they share accounts and the
// state of one service. Exits with 0 when all passed, 1 when at least one failed and 2 for a wrong
// command line.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: service_forum_check PORT\n";
        return 2;
    }
    g_port = std::atoi(argv[1]);
    // Writing to a connection the service has already closed would otherwise end the whole
    // program; ignored, it becomes a failed request that the check reports.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::pair<const char*, std::function<bool()>>> checks = {
        {"only the author or the moderator changes an entry", onlyAuthorOrModeratorChanges},
        {"blocked authors are hidden from the blocker only", blockedAuthorsAreHiddenFromTheBlocker},
        {"reports are kept and checked", reportsAreKeptAndChecked},
        {"pictures are checked and stored under new names", picturesAreCheckedAndRenamed},
        {"an edited picture replaces the old one once committed",
         editedPicturesReplaceTheOldOnlyWhenCommitted},
        {"titles are checked as characters", textsAreCheckedAsCharacters},
        {"reading content is public", readingIsPublic},
    };
    int failures = 0;
    for (const auto& [name, check] : checks) {
        bool passed = false;
        // Caught per check, so a failed sign-in or a missing JSON field costs only the check it
        // happens in and the rest still run.
        try {
            passed = check();
        } catch (const std::exception& error) {
            std::cerr << "  " << error.what() << "\n";
        }
        std::cout << (passed ? "PASS " : "FAIL ") << name << std::endl;
        failures += passed ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
