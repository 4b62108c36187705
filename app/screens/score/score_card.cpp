/*
 * Turns a session record into the texts and colours of its card and of a share, with free
 * functions that keep no state. UTME totals are summed from the subjects, while the WAEC and
 * post-UTME texts and the badge colour of every track read session.score(). determineShareText()
 * picks the wording by track and band, and shareText() adds the store links to it. imageTitle(),
 * circleText() and imageText() fill the share image. The share functions treat a track that is
 * neither WAEC nor post-UTME as UTME.
 */
#include "screens/score/score_card.h"

#include "helpers/utils_helper.h"
#include "screens/global_components/links.h"

namespace {

int subjectScoreSum(const Score& session) {
    int sum = 0;
    for (const Subject& subject : session.subjects())
        sum += subject.score();
    return sum;
}

QString firstSubjectName(const Score& session) {
    // Guarded because first() must not be called on an empty list.
    return session.subjects().isEmpty() ? QString() : session.subjects().first().name();
}

// Goes by the question shape, not by the Track object's address as the WAEC and UTME tests do, so
// any track with grouped questions gets the post-UTME wording.
bool isPutme(const Track& track) {
    return track.questionShape == Track::Shape::Grouped;
}

// A variable that is unset or set to nothing falls back to the built-in value.
QString fromEnvironment(const char* name, const char* builtIn) {
    const QString configured = qEnvironmentVariable(name);
    return configured.isEmpty() ? QString::fromUtf8(builtIn) : configured;
}

// The six bands of UTME (by percentage) and post-UTME (by score): what was got, whose, where.
QString bandText(double p, const QString& got, const QString& where, const QString& name,
                 const QString& in) {
    const QString result = got + in + where;
    if (p > 85)
        return result + QStringLiteral("! ") + name + QStringLiteral(" na genius 🙌 abegi!");
    if (p > 74)
        return result + QStringLiteral("! ") + name + QStringLiteral(" sabi 😎!");
    if (p > 49)
        return result + QStringLiteral(", you can do better ") + name;
    if (p > 39)
        return result + QStringLiteral(", ") + name + QStringLiteral(", thank God for life");
    // From here down the name leads and the result becomes a question.
    if (p > 29)
        return name + QStringLiteral(", ") + result + QStringLiteral("? no share am o 🥹");
    return name + QStringLiteral("! ") + name + QStringLiteral("!! ") + name +
           QStringLiteral("!!! ") + result + QStringLiteral("? 😭");
}

// Tests run from the highest band down, so each one relies on those above having failed. A score
// of 72 in Biology for Ada gives "72/100 (B2) in Biology! Ada, do A1 if e sure for you".
QString waecShareText(int s, const QString& p, const QString& name) {
    const QString n = QString::number(s);
    if (s > 85)
        return n + QStringLiteral(" (A1) in ") + p + QStringLiteral("! ") + name +
               QStringLiteral(" na genius 🙌 abegi!");
    if (s >= 75)
        return n + QStringLiteral("/100 (A1) in ") + p + QStringLiteral("! ") + name +
               QStringLiteral(" sabi 😎!");
    if (s >= 65)
        return n + QStringLiteral("/100 (") + QLatin1String(s > 69 ? "B2" : "B3") +
               QStringLiteral(") in ") + p + QStringLiteral("! ") + name +
               QStringLiteral(", do A1 if e sure for you");
    if (s >= 50)
        return n + QStringLiteral("/100 (") + QLatin1String(s > 55 ? "C4" : "C5") +
               QStringLiteral(") in ") + p + QStringLiteral(", you can do better ") + name;
    if (s >= 40)
        return n + QStringLiteral("/100 (E8) in ") + p + QStringLiteral(", ") + name +
               QStringLiteral(", thank God for life");
    if (s >= 30)
        return name + QStringLiteral(", ") + n + QStringLiteral("/100 (F9) in ") + p +
               QStringLiteral("? no share am o 🥹");
    return name + QStringLiteral("! ") + name + QStringLiteral("!! ") + name +
           QStringLiteral("!!! ") + n + QStringLiteral("/100  (F9) in ") + p +
           QStringLiteral("? 😭");
}

} // namespace

namespace ScoreCard {

// Scores of 80, 60, 70 and 50 give "260/400".
QString calcFinalScore(const Score& session) {
    return QString::number(subjectScoreSum(session)) + QLatin1Char('/') +
           QString::number(session.subjects().size() * 100);
}

double calcFinalScorePercentage(const Score& session) {
    const qsizetype n = session.subjects().size();
    // Without the test for 0, a session with no subjects would divide 0 by 0. The casts keep the
    // fraction: 297 of 400 gives 74.25, which bandText() places above its bound of 74.
    return n == 0 ? 0.0 : double(subjectScoreSum(session)) / double(n * 100) * 100.0;
}

QString chipText(const Track& track, const Subject& subject) {
    // A nameless subject with id 7 and score 80 reads "Subject 7 (80)" in post-UTME.
    const QString name = subject.name().isEmpty()
                             ? QStringLiteral("Subject ") + QString::number(subject.id())
                             : subject.name();
    if (isPutme(track))
        return name + QStringLiteral(" (") + QString::number(subject.score()) + QLatin1Char(')');
    // Only the first of the subject's years is shown.
    const QString year =
        subject.years().isEmpty() ? QString() : QString::number(subject.years().first());
    return year + QLatin1Char(' ') + name + QStringLiteral(" (") +
           QString::number(subject.score()) + QStringLiteral("/100)");
}

QString badgeText(const Track& track, const Score& session) {
    // Tracks are compared by address, so callers must pass the shared Track object; a copy would
    // not match and would get the session score.
    if (&track == &Track::utme())
        return calcFinalScore(session);
    return QString::number(session.score()) + QStringLiteral("/100");
}

QString titleLine(const Track& track, const Score& session) {
    return isPutme(track) ? QStringLiteral("Institution - ") + session.institutionShortName()
                          : QString();
}

// The bounds are inclusive and grow with the number of subjects. For four subjects they are 360,
// 280, 240 and 160, so a score of 260 gets the light green 0xFFA5D6A7.
QColor getScoreColor(const Score& session) {
    const double m = 100.0 * double(session.subjects().size());
    const double s = session.score();
    if (s >= 0.9 * m)
        return QColor(0xFF1B5E20);
    if (s >= 0.7 * m)
        return QColor(0xFF43A047);
    if (s >= 0.6 * m)
        return QColor(0xFFA5D6A7);
    if (s >= 0.4 * m)
        return QColor(0xFFFF9800);
    return QColor(0xFFB71C1C);
}

// Scores are whole numbers, so "> 74" starts A1 at 75 and "> 69" covers 70 to 74. The order from
// high to low matters, as each test checks only its lower bound.
QString waecCircleGrade(int s) {
    if (s > 74)
        return QStringLiteral("A1");
    if (s > 69)
        return QStringLiteral("B2");
    if (s > 64)
        return QStringLiteral("B3");
    if (s > 59)
        return QStringLiteral("C4");
    if (s > 54)
        return QStringLiteral("C5");
    if (s > 49)
        return QStringLiteral("C6");
    if (s > 44)
        return QStringLiteral("D7");
    if (s > 39)
        return QStringLiteral("E8");
    if (s > 29)
        return QStringLiteral("No share am o 🥹");
    return QStringLiteral("F9");
}

QString determineShareText(const Track& track, const Score& session, const QString& userName) {
    const QString name = UtilsHelper::firstName(userName);
    if (&track == &Track::waec())
        return waecShareText(session.score(), firstSubjectName(session), name);
    // The score is already out of 100 here and serves as the band value too: 80 in English for Ada
    // gives "80/100 in English! Ada sabi 😎!".
    if (isPutme(track))
        return bandText(session.score(), QString::number(session.score()) + QStringLiteral("/100"),
                        firstSubjectName(session), name, QStringLiteral(" in "));
    const qsizetype n = session.subjects().size();
    const QString where = QString::number(n) + QLatin1Char(' ') +
                          (n < 4 ? QStringLiteral("subject") : QStringLiteral("subjects"));
    // The band goes by percentage, while the text shows the total, so sessions with different
    // numbers of subjects are judged alike.
    return bandText(calcFinalScorePercentage(session), calcFinalScore(session), where, name,
                    QStringLiteral(" in "));
}

// Leaves out subject and grade, which imageTitle() and circleText() already print on the same
// image. The score appears only in the lowest band, below 30.
QString determineShareTextWithoutSubject(int s, const QString& userName) {
    const QString name = UtilsHelper::firstName(userName);
    if (s > 85)
        return name + QStringLiteral(" na genius 🙌 abegi!");
    if (s > 74)
        return name + QStringLiteral(" sabi 😎!");
    if (s > 64)
        return name + QStringLiteral(", do A1 if e sure for you");
    if (s > 49)
        return QStringLiteral("You can do better ") + name;
    if (s > 39)
        return QStringLiteral("Thank God for life ") + name;
    if (s > 29)
        return QStringLiteral("No share am o 🥹");
    return name + QStringLiteral("! ") + name + QStringLiteral("!! ") + name +
           QStringLiteral("!!! ") + QString::number(s) + QStringLiteral("/100? 😭");
}

QString imageTitle(const Track& track, const Score& session) {
    if (&track == &Track::waec())
        return QStringLiteral("WAEC Score on Studyquill\n") + firstSubjectName(session);
    if (isPutme(track))
        return session.institutionShortName() + QStringLiteral(" Post UTME Score on Studyquill");
    return QStringLiteral("UTME (JAMB) Score on Studyquill");
}

// A WAEC score of 82 gives "82/100" with "(A1)" on a second line.
QString circleText(const Track& track, const Score& session) {
    if (&track == &Track::waec())
        return QString::number(session.score()) + QStringLiteral("/100\n(") +
               waecCircleGrade(session.score()) + QLatin1Char(')');
    if (isPutme(track))
        return QString::number(session.score()) + QStringLiteral("/100");
    return calcFinalScore(session);
}

// Post-UTME and UTME print the same sentence on the image as in the shared text.
QString imageText(const Track& track, const Score& session, const QString& userName) {
    if (&track == &Track::waec())
        return determineShareTextWithoutSubject(session.score(), userName);
    return determineShareText(track, session, userName);
}

// Makes the same choice as imageTitle(), but stays on one line and leaves out the WAEC subject.
QString shareSubject(const Track& track, const Score& session) {
    if (&track == &Track::waec())
        return QStringLiteral("WAEC score on Studyquill");
    if (isPutme(track))
        return session.institutionShortName() + QStringLiteral(" Post UTME score on Studyquill");
    return QStringLiteral("UTME (JAMB) score on Studyquill");
}

// The links are looked up on each call, so a changed environment variable shows in the next share.
QString shareText(const Track& track, const Score& session, const QString& userName) {
    return determineShareText(track, session, userName) + QStringLiteral(" \n\nAndroid - ") +
           androidStoreLink() + QStringLiteral(" \n\nIOS - ") + iosStoreLink();
}

// Only the host is printed, without scheme or path.
QString websiteAddress() {
    return Links::siteUrl().host();
}

QString androidStoreLink() {
    return fromEnvironment("STUDYQUILL_ANDROID_STORE_LINK", STUDYQUILL_ANDROID_STORE_LINK);
}

QString iosStoreLink() {
    return fromEnvironment("STUDYQUILL_IOS_STORE_LINK", STUDYQUILL_IOS_STORE_LINK);
}

} // namespace ScoreCard
