// The theme's colour pairs against the contrast that WCAG 2.1 AA asks for, in both themes: text
// 4.5:1 against its ground, and 3:1 for what shows a control's edge, the keyboard focus and the
// current side-bar row. A new pair of tokens that meet on screen belongs in the table.
#include "main/my_app.h"
#include "providers/theme_provider.h"
#include "support/screen_harness.h"

#include <QColor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <cmath>

namespace {

// Undoes the sRGB transfer curve for one colour component in the range 0 to 1, because luminance
// adds up linear light, not stored values. Dark values use the straight segment and the rest the
// power curve: 0x76 is 118/255 = 0.463, which gives about 0.181.
double channel(double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0, white gives 1, and a grey gives just its own channel
// value. Alpha plays no part here.
double luminance(const QColor& colour) {
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// The lighter colour always goes on top, so the order of the arguments doesn't matter and the
// result runs from 1 to 21. The 0.05 also keeps the divisor above zero when one colour is black.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr double kText = 4.5;
constexpr double kComponent = 3.0;

} // namespace

class ThemeContrastTest : public QObject {
    Q_OBJECT

private slots:
    // Checks the arithmetic itself, apart from the theme. Ratios are compared as rounded
    // hundredths: black on white is 1.05 / 0.05 = 21, hence 2100, and #767676 on white is 1.05 /
    // 0.231 = 4.54, hence 454.
    void knownPairsGiveTheKnownRatios() {
        QCOMPARE(qRound(contrast(Qt::black, Qt::white) * 100), 2100);
        QCOMPARE(qRound(contrast(QColor("#767676"), Qt::white) * 100), 454);
    }

    void pairsMeetTheirThreshold_data() {
        QTest::addColumn<QString>("foreground");
        QTest::addColumn<QString>("ground");
        QTest::addColumn<double>("minimum");
        // Both names are the theme's property names as text, so a misspelt one compiles and is
        // only caught when the test looks the colour up.
        struct Pair {
            const char* foreground;
            const char* ground;
            double minimum;
        };
        const Pair pairs[] = {
            // Text.
            {"text", "page", kText},
            {"text", "card", kText},
            {"text", "sideBar", kText},
            {"text", "background", kText},
            {"mutedText", "page", kText},
            {"mutedText", "card", kText},
            {"mutedText", "sideBar", kText},
            {"link", "page", kText},
            {"link", "card", kText},
            {"link", "sideBar", kText},
            {"accent", "page", kText},
            {"error", "card", kText},
            {"error", "page", kText},
            {"text", "rowSelected", kText},
            {"textOnBrand", "brand", kText},
            {"textOnBrand", "primaryButton", kText},
            {"textOnBrand", "appBar", kText},
            {"textOnBrand", "challengeBadge", kText},
            {"textOnBrand", "challengeGround", kText},
            {"textOnBrand", "leaderboardHeader", kText},
            {"rankingInk", "challengeBadgeEdge", kText},
            {"text", "controlFill", kText},
            {"textOnBrand", "errorFill", kText},
            {"textOnBrand", "danger", kText},
            {"textOnBrand", "signUpFill", kText},
            {"textOnBrand", "entryBackground", kText},
            {"textOnBrand", "entryGradientEnd", kText},
            {"brand", "textOnBrand", kText},
            // The chapter cards and the forum's grey buttons.
            {"text", "inset", kText},
            {"mutedText", "inset", kText},
            {"text", "controlFill", kText},
            {"warningNoticeHeading", "warningNoticeFill", kText},
            {"warningNoticeText", "warningNoticeFill", kText},
            {"goodNoticeHeading", "goodNoticeFill", kText},
            {"goodNoticeText", "goodNoticeFill", kText},
            // Edges of controls.
            {"controlBorder", "card", kComponent},
            {"controlBorder", "page", kComponent},
            {"accent", "card", kComponent},
            {"danger", "card", kComponent},
            {"icon", "sideBar", kComponent},
            {"icon", "card", kComponent},
            // The focus ring, against every ground it is drawn on.
            {"focusRing", "page", kComponent},
            {"focusRing", "card", kComponent},
            {"focusRing", "sideBar", kComponent},
            {"focusRing", "background", kComponent},
            {"focusRing", "rowSelected", kComponent},
            {"focusRingOnBrand", "brand", kComponent},
            {"focusRingOnBrand", "appBar", kComponent},
            {"focusRingOnBrand", "entryBackground", kComponent},
            {"focusRingOnBrand", "entryGradientEnd", kComponent},
            // The current side-bar row.
            {"currentRowMarker", "sideBar", kComponent},
            {"currentRowMarker", "rowSelected", kComponent},
        };
        // The light rows all come before the dark ones, so the shared theme changes over once in a
        // full run.
        for (const bool dark : {false, true}) {
            for (const Pair& pair : pairs) {
                // The first word of the row name is more than a label: the test reads the mode
                // back from it, so a new name format must keep "dark" at the front.
                QTest::addRow("%s %s on %s", dark ? "dark" : "light", pair.foreground, pair.ground)
                    << QString::fromLatin1(pair.foreground) << QString::fromLatin1(pair.ground)
                    << pair.minimum;
            }
        }
    }
    void pairsMeetTheirThreshold() {
        QFETCH(QString, foreground);
        QFETCH(QString, ground);
        QFETCH(double, minimum);
        const bool dark = QString::fromLatin1(QTest::currentDataTag()).startsWith("dark");
        // This must come before m_holder is read, since the first call to harness() is what fills
        // it.
        UiHarness& ui = harness();
        ui.app()->holder<ThemeProvider>()->setMode(dark);
        QObject* theme = m_holder ? m_holder->property("theme").value<QObject*>() : nullptr;
        QVERIFY(theme);
        // Proves that the mode set on the provider has reached the QML singleton. Without this, a
        // dark row could measure the light colours and still pass.
        QCOMPARE(theme->property("dark").toBool(), dark);
        const QColor fg = theme->property(qPrintable(foreground)).value<QColor>();
        const QColor bg = theme->property(qPrintable(ground)).value<QColor>();
        // Reading an unknown property gives an invalid QVariant and so an invalid QColor, which
        // makes a missing token fail here instead of being measured as a colour.
        QVERIFY2(fg.isValid() && bg.isValid(), "both tokens exist");
        // The contrast formula ignores alpha, so a translucent colour would be rated as if it were
        // opaque and not as it looks over its ground.
        QCOMPARE(fg.alpha(), 255);
        QCOMPARE(bg.alpha(), 255);
        const double ratio = contrast(fg, bg);
        QVERIFY2(ratio >= minimum, qPrintable(QStringLiteral("%1 (%2) on %3 (%4): %5:1, below %6:1")
                                                  .arg(foreground, fg.name(), ground, bg.name())
                                                  .arg(ratio, 0, 'f', 2)
                                                  .arg(minimum)));
    }

private:
    // Builds the harness on the first data row and hands the same one to later rows. It sits
    // outside the private slots, so QTest doesn't run it as a test.
    UiHarness& harness() {
        if (!m_ui) {
            m_ui = std::make_unique<UiHarness>();
            m_ui->prepare();
            // AppTheme is a QML singleton: reach it the way a screen does.
            QQmlComponent holder(&m_ui->engine());
            // If this QML fails to load, create() returns null, m_holder stays empty, and the test
            // stops at its check of the theme pointer.
            holder.setData(
                "import QtQml\nimport Studyquill\nQtObject { property QtObject theme: AppTheme }",
                QUrl(QStringLiteral("qrc:/qt/qml/Studyquill/qml/ThemeHolder.qml")));
            m_holder.reset(holder.create());
        }
        return *m_ui;
    }
    // Members are destroyed in reverse order, so the holder object goes before the harness whose
    // engine created it. Keep this order of declaration.
    std::unique_ptr<UiHarness> m_ui;
    std::unique_ptr<QObject> m_holder;
};

QTEST_MAIN(ThemeContrastTest)
#include "test_theme_contrast.moc"
