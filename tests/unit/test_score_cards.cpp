// What a score card shows and shares, and how stored rows become sessions: the badge colours at
// their borders, the share texts of the three tracks by band, the WAEC grades, the merging of
// rows, and the share picture against its reference.
#include "models/score.h"
#include "screens/score/review_colors.h"
#include "screens/score/score_card.h"
#include "screens/score/score_share.h"

#include <QDir>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <cstdlib>

namespace {

// One session record as processScore makes it: subjects named "S1".., each with its score and
// the year 2024.
Score session(const Track& track, const QList<int>& scores, qint64 id = 1,
              const QStringList& names = {}) {
    // One row is made per score, and all of them share a score id, which is what lets processScore
    // merge them. Two scores with id 1 give rows 1 and 2, both belonging to "s-1".
    QList<Score> rows;
    for (int i = 0; i < scores.size(); ++i) {
        Score row;
        row.setId(id + i);
        row.setScoreId(QStringLiteral("s-%1").arg(id));
        // The name list may be shorter than the scores. With four scores and the names English and
        // Physics, the last two subjects are called S3 and S4.
        row.setSubject(
            Subject(10 + i, i < names.size() ? names[i] : QStringLiteral("S%1").arg(i + 1)));
        row.setScore(scores[i]);
        row.setYear(2024);
        // Year and institution are set for every track, so differences in the texts come from the
        // track's own rules and not from the input.
        row.setInstitution(1, QStringLiteral("UNILAG"));
        rows << row;
    }
    // Reading with value(0) gives an empty Score when nothing was merged, for example for an empty
    // score list, where indexing would assert.
    return Score::processScore(rows, track).value(0);
}

// A reviewed answer to a question of four options (ids 1 to 4, the second one right); `chosen`
// 0 is a skipped question, stored with option 0.
Answer reviewed(qint64 chosen) {
    // Option ids run in order from 1, so the option with id n sits at index n - 1. The lookup of
    // the chosen option below depends on this.
    QJsonArray options;
    for (int id = 1; id <= 4; ++id)
        options.append(QJsonObject{{"id", id},
                                   {"question_id", 9},
                                   {"text", QString::number(id)},
                                   {"is_correct", id == 2},
                                   {"description", ""}});
    const QJsonObject question{{"id", 9},
                               {"year", 2024},
                               {"text", "Q?"},
                               {"topic", "T"},
                               {"subject", QJsonObject{{"id", 2}, {"name", "English"}}},
                               {"options", options}};
    // A skipped question carries a JSON null as its option. Otherwise the whole option object is
    // embedded: chosen 3 takes index 2, the option with id 3. Values outside 0 to 4 have no option
    // here.
    return Answer::fromJson(QJsonObject{
        {"id", 1},
        {"score_id", "s"},
        {"subject_id", 2},
        {"time", 5},
        {"subject", QJsonObject{{"id", 2}, {"name", "English"}}},
        {"question", question},
        {"option", chosen == 0 ? QJsonValue() : QJsonValue(options.at(int(chosen) - 1))}});
}

const Track& trackNamed(const QString& name) {
    // The lookup result is dereferenced at once, so the name must be one that Track::byName knows.
    // The data tables use utme, putme and waec.
    return *Track::byName(name);
}

} // namespace

// The records are built in memory with setters and JSON, so expected values follow from the
// literals in each test and from the helpers above.
class ScoreCardsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The share picture is drawn in Poppins, as the program registers it at start.
        const QDir fonts(QStringLiteral(STUDYQUILL_DATA_DIR "/assets/google_fonts/Poppins"));
        // Qt Test calls initTestCase once before the other slots, so the fonts are registered
        // before any picture is drawn. If the folder held no files, the loop would do nothing and
        // the picture would fall back to another font.
        for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}))
            QFontDatabase::addApplicationFont(fonts.filePath(file));
    }

    void rowsMergeIntoSessionsInFirstSeenOrder() {
        auto row = [](qint64 id, const char* scoreId, qint64 subject, int score, int year) {
            Score r;
            r.setId(id);
            r.setScoreId(QLatin1String(scoreId));
            r.setSubject(Subject(subject, QStringLiteral("Subject %1").arg(subject)));
            r.setScore(score);
            r.setYear(year);
            // The id becomes the second digit of the day, so id 7 gives day 17 and id 8 day 18.
            // This keeps the creation times distinct, but works only for ids of one digit.
            r.setTimeStamps(QStringLiteral("2026-12-1%1T10:00:00Z").arg(id), QString());
            return r;
        };
        // The rows of "b" are split by a row of "a" with a lower id. This shows that merging does
        // not need neighbouring rows and that sessions are not sorted by id.
        const QList<Score> rows{row(7, "b", 1, 80, 2020), row(3, "a", 2, 40, 2021),
                                row(8, "b", 3, 70, 2022)};
        const QList<Score> sessions = Score::processScore(rows, Track::utme());
        QCOMPARE(sessions.size(), 2);
        QCOMPARE(sessions[0].scoreId(), QStringLiteral("b"));
        QCOMPARE(sessions[0].id(), 7);
        // The session's score is the sum over its rows, 80 + 70 = 150, while its id and creation
        // time come from the first row, number 7.
        QCOMPARE(sessions[0].score(), 150);
        QCOMPARE(sessions[0].createdAt(), rows[0].createdAt());
        QCOMPARE(sessions[0].subjects().size(), 2);
        QCOMPARE(sessions[0].subjects()[1].id(), 3);
        // Each subject keeps the score and year of its own row, so the total does not replace the
        // parts.
        QCOMPARE(sessions[0].subjects()[1].score(), 70);
        QCOMPARE(sessions[0].subjects()[1].years(), QList<int>{2022});
        QCOMPARE(sessions[1].score(), 40);
        // Post-UTME rows carry no year.
        QVERIFY(Score::processScore(rows, Track::putme())[0].subjects()[0].years().isEmpty());
    }

    void badgeColourBorders_data() {
        QTest::addColumn<QList<int>>("scores");
        QTest::addColumn<QColor>("colour");
        // The colour depends on the share of the possible total, at 100 per subject: 80 + 70 + 60
        // + 50 = 260 of 400. A raw sum would rank sessions with more subjects higher.
        QTest::newRow("260/400 is 0.65: green 200")
            << QList<int>{80, 70, 60, 50} << QColor(0xFFA5D6A7);
        QTest::newRow("360/400 is 0.9: green 900")
            << QList<int>{90, 90, 90, 90} << QColor(0xFF1B5E20);
        // 359/400 is 0.8975, which would round to 0.90. The lower colour shows that the share is
        // compared without rounding to two places.
        QTest::newRow("359/400 just below 0.9: green 600")
            << QList<int>{90, 90, 90, 89} << QColor(0xFF43A047);
        QTest::newRow("70/100: green 600") << QList<int>{70} << QColor(0xFF43A047);
        QTest::newRow("60/100: green 200") << QList<int>{60} << QColor(0xFFA5D6A7);
        QTest::newRow("40/100: orange") << QList<int>{40} << QColor(0xFFFF9800);
        QTest::newRow("39/100: red 900") << QList<int>{39} << QColor(0xFFB71C1C);
        // 119/200 is 0.595, just under the 0.6 at which the row for 60/100 turns green.
        QTest::newRow("two subjects 119/200: orange") << QList<int>{60, 59} << QColor(0xFFFF9800);
    }
    void badgeColourBorders() {
        QFETCH(QList<int>, scores);
        QFETCH(QColor, colour);
        QCOMPARE(ScoreCard::getScoreColor(session(Track::utme(), scores)), colour);
    }

    void cardTexts() {
        const Score utme = session(Track::utme(), {80, 70, 60, 50}, 1, {"English", "Physics"});
        QCOMPARE(ScoreCard::badgeText(Track::utme(), utme), QStringLiteral("260/400"));
        QCOMPARE(ScoreCard::chipText(Track::utme(), utme.subjects()[0]),
                 QStringLiteral("2024 English (80/100)"));
        // This function answers on a scale of 0 to 100, so 260/400 gives 65.0 and not 0.65.
        QCOMPARE(ScoreCard::calcFinalScorePercentage(utme), 65.0);
        const Score putme = session(Track::putme(), {55}, 1, {"Biology"});
        // A Post-UTME chip shows neither the year nor the maximum, although the helper sets a
        // year. The badge of the same session still ends in "/100".
        QCOMPARE(ScoreCard::chipText(Track::putme(), putme.subjects()[0]),
                 QStringLiteral("Biology (55)"));
        QCOMPARE(ScoreCard::badgeText(Track::putme(), putme), QStringLiteral("55/100"));
        QCOMPARE(ScoreCard::titleLine(Track::putme(), putme),
                 QStringLiteral("Institution - UNILAG"));
        // The WAEC badge carries no grade; the grade appears only in the share text and the
        // circle.
        QCOMPARE(ScoreCard::badgeText(Track::waec(), session(Track::waec(), {67})),
                 QStringLiteral("67/100"));
        // A subject missing from the local store still has a chip.
        QCOMPARE(ScoreCard::chipText(Track::utme(), Subject(42, QString())),
                 QStringLiteral(" Subject 42 (0/100)"));
    }

    void shareTexts_data() {
        QTest::addColumn<QString>("track");
        QTest::addColumn<QList<int>>("scores");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("text");
        // The greeting uses the user's name up to the first space, so "Ada Obi" becomes "Ada",
        // while "Tunde" is used whole.
        QTest::newRow("utme 65%: do better, subjects")
            << "utme" << QList<int>{80, 70, 60, 50} << "Ada Obi"
            << "260/400 in 4 subjects, you can do better Ada";
        // The plural does not simply follow a count above one: four subjects read "subjects", but
        // two keep the singular. The band comes from the percentage, 180/200 = 90%.
        QTest::newRow("utme practice of two: subject")
            << "utme" << QList<int>{90, 90} << "Ada Obi"
            << "180/200 in 2 subject! Ada na genius 🙌 abegi!";
        QTest::newRow("utme 85% is sabi") << "utme" << QList<int>{85} << "Ada"
                                          << "85/100 in 1 subject! Ada sabi 😎!";
        QTest::newRow("utme 30-39: no share") << "utme" << QList<int>{35, 35} << "Chidi"
                                              << "Chidi, 70/200 in 2 subject? no share am o 🥹";
        QTest::newRow("utme 29 and below, name without a space")
            << "utme" << QList<int>{29} << "Tunde"
            << "Tunde! Tunde!! Tunde!!! 29/100 in 1 subject? 😭";
        QTest::newRow("utme 40-49") << "utme" << QList<int>{45} << "Ada Obi"
                                    << "45/100 in 1 subject, Ada, thank God for life";
        // Outside UTME the text names the subject instead of counting subjects. S1 is the helper's
        // default name.
        QTest::newRow("putme 75") << "putme" << QList<int>{75} << "Ada Obi"
                                  << "75/100 in S1! Ada sabi 😎!";
        // At 86 the WAEC text drops the maximum and shows score and grade alone, while the next
        // row, at 75, still has "/100". Both are A1, so the grade does not decide this.
        QTest::newRow("waec 86: no /100") << "waec" << QList<int>{86} << "Ada Obi"
                                          << "86 (A1) in S1! Ada na genius 🙌 abegi!";
        QTest::newRow("waec 75: A1") << "waec" << QList<int>{75} << "Ada Obi"
                                     << "75/100 (A1) in S1! Ada sabi 😎!";
        QTest::newRow("waec 70: B2") << "waec" << QList<int>{70} << "Ada Obi"
                                     << "70/100 (B2) in S1! Ada, do A1 if e sure for you";
        // 70 and 67 differ in grade, B2 and B3, but share their wording. Grade borders and wording
        // borders are separate, and changing one must not move the other.
        QTest::newRow("waec 67: B3") << "waec" << QList<int>{67} << "Ada Obi"
                                     << "67/100 (B3) in S1! Ada, do A1 if e sure for you";
        QTest::newRow("waec 56: C4") << "waec" << QList<int>{56} << "Ada Obi"
                                     << "56/100 (C4) in S1, you can do better Ada";
        QTest::newRow("waec 55: C5") << "waec" << QList<int>{55} << "Ada Obi"
                                     << "55/100 (C5) in S1, you can do better Ada";
        QTest::newRow("waec 35: F9") << "waec" << QList<int>{35} << "Ada Obi"
                                     << "Ada, 35/100 (F9) in S1? no share am o 🥹";
        QTest::newRow("waec 12: two spaces") << "waec" << QList<int>{12} << "Ada Obi"
                                             << "Ada! Ada!! Ada!!! 12/100  (F9) in S1? 😭";
    }
    void shareTexts() {
        QFETCH(QString, track);
        QFETCH(QList<int>, scores);
        QFETCH(QString, user);
        QFETCH(QString, text);
        const Track& t = trackNamed(track);
        const Score s = session(t, scores);
        // determineShareText gives the sentence alone and shareText adds the store links. The
        // links are taken from ScoreCard, so a new link does not break this check, but the spacing
        // around them is fixed.
        QCOMPARE(ScoreCard::determineShareText(t, s, user), text);
        QCOMPARE(ScoreCard::shareText(t, s, user), text + " \n\nAndroid - " +
                                                       ScoreCard::androidStoreLink() +
                                                       " \n\nIOS - " + ScoreCard::iosStoreLink());
    }

    void waecCircleAndImageText_data() {
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("circle");
        QTest::addColumn<QString>("imageText");
        QTest::newRow("70") << 70 << "70/100\n(B2)"
                            << "Ada, do A1 if e sure for you";
        QTest::newRow("67") << 67 << "67/100\n(B3)"
                            << "Ada, do A1 if e sure for you";
        // In this band the phrase takes the place of the grade in the circle, although 35 is an
        // F9. At 29 the grade is shown again.
        QTest::newRow("35") << 35 << "35/100\n(No share am o 🥹)"
                            << "No share am o 🥹";
        QTest::newRow("29") << 29 << "29/100\n(F9)"
                            << "Ada! Ada!! Ada!!! 29/100? 😭";
        QTest::newRow("50") << 50 << "50/100\n(C6)"
                            << "You can do better Ada";
        // The name comes last here, while the share text for 45% starts with the score and has the
        // name in the middle. The image texts are worded separately and must be edited separately.
        QTest::newRow("45") << 45 << "45/100\n(D7)"
                            << "Thank God for life Ada";
    }
    void waecCircleAndImageText() {
        QFETCH(int, score);
        QFETCH(QString, circle);
        QFETCH(QString, imageText);
        const Score s = session(Track::waec(), {score}, 1, {"Chemistry"});
        QCOMPARE(ScoreCard::circleText(Track::waec(), s), circle);
        QCOMPARE(ScoreCard::imageText(Track::waec(), s, "Ada Obi"), imageText);
        QCOMPARE(ScoreCard::imageTitle(Track::waec(), s),
                 QStringLiteral("WAEC Score on Studyquill\nChemistry"));
    }

    // Per option of the question (1 to 4, the second right): its ground, text colour and border,
    // in the light theme; and the answer's icon. Grounds: green 300, red 300, none.
    void reviewColoursAndIcons_data() {
        // The three lists run parallel to the options: index 0 belongs to the option with id 1.
        // The expected colours therefore depend on the order in which the question returns its
        // options.
        QTest::addColumn<qint64>("chosen");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QStringList>("grounds");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("borders");
        const QString g = "#ff81c784", r = "#ffe57373", none = "", w = "#ffffffff", t = "#ff111111",
                      grey200 = "#ffeeeeee", grey600 = "#ff757575";
        QTest::newRow("right") << qint64(2) << "check_circle" << QStringList{none, g, none, none}
                               << QStringList{t, w, t, t}
                               << QStringList{grey600, grey200, grey600, grey600};
        // The right option stays green even though option 3 was chosen. The light border follows
        // the choice and not the correctness, so it moves to option 3 and option 2 gets the darker
        // one.
        QTest::newRow("wrong") << qint64(3) << "cancel" << QStringList{none, g, r, none}
                               << QStringList{t, w, w, t}
                               << QStringList{grey600, grey600, grey200, grey600};
        // Skipping still reveals the right option and uses the same icon as a wrong answer. With
        // nothing chosen, no option gets the light border.
        QTest::newRow("skipped") << qint64(0) << "cancel" << QStringList{none, g, none, none}
                                 << QStringList{t, w, t, t}
                                 << QStringList{grey600, grey600, grey600, grey600};
    }
    void reviewColoursAndIcons() {
        QFETCH(qint64, chosen);
        QFETCH(QString, icon);
        QFETCH(QStringList, grounds);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, borders);
        const Answer answer = reviewed(chosen);
        // An invalid QColor would print as opaque black, so "no ground" is turned into an empty
        // string to keep the two apart.
        const auto name = [](const QColor& c) {
            return c.isValid() ? c.name(QColor::HexArgb) : QString();
        };
        QCOMPARE(ReviewColors::setIcon(answer, false).name, icon);
        QCOMPARE(ReviewColors::setIcon(answer, false).color,
                 icon == "check_circle" ? QColor(0xFF66BB6A) : QColor(0xFFBA1A1A));
        QStringList g, t, b;
        for (const Option& option : answer.question().options()) {
            g << name(ReviewColors::setColor(answer, option));
            t << name(ReviewColors::setOptionsColor(false, answer, option));
            b << name(ReviewColors::borderColor(false, answer, option));
        }
        QCOMPARE(g, grounds);
        QCOMPARE(t, texts);
        QCOMPARE(b, borders);
        // The dark theme changes the text of the uncoloured options and the borders only.
        QCOMPARE(ReviewColors::setOptionsColor(true, answer, answer.question().options()[0]),
                 QColor(0xFFF5F5F5));
    }

    // The picture is drawn the same every time; compared with the reference kept beside this
    // test (STUDYQUILL_WRITE_REFERENCE=1 writes it again after a deliberate change).
    void sharePictureMatchesItsReference_data() {
        QTest::addColumn<QString>("track");
        QTest::addColumn<QList<int>>("scores");
        // Only the first subject is given a name, so the other three are drawn as S2 to S4.
        // Changing the helper's default names changes this picture too.
        QTest::newRow("utme") << "utme" << QList<int>{80, 70, 60, 50};
        QTest::newRow("waec") << "waec" << QList<int>{35};
    }
    void sharePictureMatchesItsReference() {
        QFETCH(QString, track);
        QFETCH(QList<int>, scores);
        const Track& t = trackNamed(track);
        const QImage picture =
            ScoreShare::render(t, session(t, scores, 1, {"English"}), QStringLiteral("Ada Obi"))
                .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(picture.size(), QSize(300, 300));
        const QString reference =
            QStringLiteral(STUDYQUILL_SOURCE_DIR "/tests/unit/reference/share-%1.png").arg(track);
        // In this mode the picture just saved is read back and compared with itself, so the run
        // cannot reveal a change. Only a later run without the variable does.
        if (qEnvironmentVariableIsSet("STUDYQUILL_WRITE_REFERENCE"))
            QVERIFY(picture.save(reference));
        const QImage expected = QImage(reference).convertToFormat(QImage::Format_ARGB32);
        // A missing reference loads as a null image of size 0 by 0 and stops the test here, before
        // the loop reads pixels that do not exist.
        QCOMPARE(expected.size(), picture.size());
        // Anti-aliasing may differ by a shade between font builds; a moved or missing element
        // changes far more pixels than that.
        int differing = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x) {
                // The differences of the three colour channels are added up and alpha is ignored.
                // A shift of 8 in each gives 24 and is tolerated; 9, 8 and 8 give 25 and count as
                // a differing pixel.
                const QRgb a = picture.pixel(x, y), b = expected.pixel(x, y);
                if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                        std::abs(qBlue(a) - qBlue(b)) >
                    24)
                    ++differing;
            }
        // Of the 90,000 pixels at most 59 may differ, and the message gives the actual number to
        // help tell a font change from a layout change.
        QVERIFY2(differing < 60, qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
        // The circle is the dark green of the card and the corners the gradient's ends.
        QCOMPARE(QColor(picture.pixel(0, 0)), QColor(Qt::white));
    }
};

// Fonts and painting need a GUI application object, so the variant without one would not do here.
QTEST_MAIN(ScoreCardsTest)
#include "test_score_cards.moc"
