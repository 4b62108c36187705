// The application by keyboard and by screen reader, offscreen with the real QML module: Tab
// reaches a control and Enter or Space presses it; Escape and the Back key leave a pushed page
// and close a dialog without leaving the page under it; the keyboard lands in the new page after
// a navigation; the accessible press action does what a click does; links are read as links and
// the cards that do nothing as text; a password field keeps its name and shows its text only
// when the student shows it.
#include "routes/navigator.h"
#include "support/screen_harness.h"

#include <QAccessible>
#include <QQuickItem>
#include <QTest>

namespace {

// Switches accessibility on before asking, as a running screen reader would, and gives null for a
// missing item. The interface stays owned by Qt, so callers must not delete it.
QAccessibleInterface* accessible(QQuickItem* item) {
    QAccessible::setActive(true);
    return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
}

// Tabs forward until the item named gets the keyboard; false after a whole round without it.
bool tabTo(UiHarness& ui, const QString& objectName) {
    // The check comes before the key, so a control that already has the keyboard needs no Tab. The
    // bound of 60 ends the search when the name does not come up.
    for (int i = 0; i < 60; ++i) {
        QQuickItem* focused = ui.window()->activeFocusItem();
        if (focused && focused->objectName() == objectName)
            return true;
        QTest::keyClick(ui.window(), Qt::Key_Tab);
    }
    return false;
}

} // namespace

// Each test function builds its own harness, so no page, dialog or focus carries over from one row
// to the next. No service is started and nobody signs in.
class KeyboardAccessTest : public QObject {
    Q_OBJECT

private slots:
    // Keys travel as int and are cast back to Qt::Key when pressed. Key_Return is the main Enter
    // key and Key_Enter the one on the keypad, so both are covered along with Space.
    void tabThenKeyPresses_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("location");
        QTest::newRow("primary button, Enter") << "/entry"
                                               << "entryLogin" << int(Qt::Key_Return) << "/login";
        QTest::newRow("primary button, Space")
            << "/entry"
            << "entrySignUp" << int(Qt::Key_Space) << "/register";
        QTest::newRow("side-bar row, Enter") << "/entry"
                                             << "sideForum" << int(Qt::Key_Enter) << "/articles";
        QTest::newRow("side-bar row, Space") << "/entry"
                                             << "sideForum" << int(Qt::Key_Space) << "/articles";
        QTest::newRow("link, Enter")
            << "/login"
            << "forgotPasswordLink" << int(Qt::Key_Return) << "/forgot-password";
        QTest::newRow("link, Space")
            << "/login"
            << "forgotPasswordLink" << int(Qt::Key_Space) << "/forgot-password";
    }
    void tabThenKeyPresses() {
        QFETCH(QString, start);
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(QString, location);
        UiHarness ui(1280, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        ui.navigator()->push(start);
        ui.settle();
        // The control is reached by Tab rather than given focus directly, so a control left out of
        // the tab order fails here, before its key is tried.
        QVERIFY2(tabTo(ui, control), qPrintable(control));
        QTest::keyClick(ui.window(), Qt::Key(key));
        ui.settle();
        QCOMPARE(ui.navigator()->location(), location);
    }

    void pressActionDoesWhatAClickDoes_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("location");
        QTest::newRow("primary button") << "/entry"
                                        << "entryLogin"
                                        << "/login";
        QTest::newRow("side-bar row") << "/entry"
                                      << "sideForum"
                                      << "/articles";
        QTest::newRow("link") << "/login"
                              << "forgotPasswordLink"
                              << "/forgot-password";
        QTest::newRow("icon button") << "/login"
                                     << "backButton"
                                     << "/entry";
    }
    void pressActionDoesWhatAClickDoes() {
        QFETCH(QString, start);
        QFETCH(QString, control);
        QFETCH(QString, location);
        UiHarness ui(1280, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        // The entry page goes underneath so that leaving a page has somewhere to lead: in the icon
        // button row "/login" lies on top of "/entry", and backButton must return to "/entry". A
        // start of "/entry" is not pushed twice.
        ui.navigator()->push("/entry");
        if (start != QLatin1String("/entry"))
            ui.navigator()->push(start);
        ui.settle();
        QAccessibleInterface* face = accessible(ui.find(control));
        QVERIFY(face);
        QAccessibleActionInterface* actions = face->actionInterface();
        QVERIFY(actions);
        // Assistive tools find an action by its listed name, so press has to be listed as well as
        // work when invoked.
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        ui.settle();
        QCOMPARE(ui.navigator()->location(), location);
    }

    // The rows pair both keys with the wide and the narrow layout: 1280 counts as desktop, 400 as
    // mobile.
    void escapeAndBackLeavePushedPages_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("pushed");
        QTest::addColumn<int>("key");
        QTest::newRow("desktop page, Escape") << 1280 << "/login" << int(Qt::Key_Escape);
        QTest::newRow("desktop shell page, Back") << 1280 << "/entry" << int(Qt::Key_Back);
        QTest::newRow("mobile page, Escape") << 400 << "/settings" << int(Qt::Key_Escape);
        QTest::newRow("mobile page, Back") << 400 << "/register" << int(Qt::Key_Back);
    }
    void escapeAndBackLeavePushedPages() {
        QFETCH(int, width);
        QFETCH(QString, pushed);
        QFETCH(int, key);
        UiHarness ui(width, 800);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        ui.navigator()->push(pushed);
        ui.settle();
        // Makes sure the push took effect, as otherwise the "/" expected after the key would prove
        // nothing.
        QCOMPARE(ui.navigator()->location(), pushed);
        QTest::keyClick(ui.window(), Qt::Key(key));
        ui.settle();
        QCOMPARE(ui.navigator()->location(), QString("/"));
        // On the first page there is nothing to leave.
        QTest::keyClick(ui.window(), Qt::Key(key));
        ui.settle();
        QCOMPARE(ui.navigator()->location(), QString("/"));
        // A depth of 1 means the first page is still on the stack after the extra key press.
        QCOMPARE(ui.navigator()->depth(), 1);
    }

    void escapeClosesADialogAndKeepsThePage() {
        UiHarness ui(1280, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        ui.navigator()->push("/settings");
        ui.navigator()->openDialog("deleteAccount");
        ui.settle();
        // Waits for a field of the dialog, so Escape is sent while the dialog is really on show.
        QTRY_VERIFY(ui.find("deletePassword"));
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        ui.settle();
        QTRY_VERIFY(ui.navigator()->dialogs().isEmpty());
        // One Escape removes one layer: the dialog goes, and the page pushed before it stays
        // current.
        QCOMPARE(ui.navigator()->location(), QString("/settings"));
    }

    // An empty name in the last column asks just that the keyboard is somewhere in the page; the
    // two forms also name the field that must have it.
    void keyboardLandsInTheNewPage_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("focused");
        QTest::newRow("desktop form") << 1280 << "/login"
                                      << "login"
                                      << "email";
        QTest::newRow("desktop shell page") << 1280 << "/settings"
                                            << "settings"
                                            << "";
        QTest::newRow("mobile form") << 400 << "/register"
                                     << "registration"
                                     << "name";
        QTest::newRow("mobile page") << 400 << "/settings"
                                     << "settings"
                                     << "";
    }
    void keyboardLandsInTheNewPage() {
        QFETCH(int, width);
        QFETCH(QString, path);
        QFETCH(QString, page);
        QFETCH(QString, focused);
        UiHarness ui(width, 800);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        ui.navigator()->push(path);
        ui.settle();
        QQuickItem* shown = ui.find(page);
        QVERIFY(shown);
        QQuickItem* active = ui.window()->activeFocusItem();
        QVERIFY(active);
        // The focus may rest on the page item itself or on anything inside it. On failure the
        // message gives the class of the item that has it instead.
        QVERIFY2(active == shown || shown->isAncestorOf(active),
                 qPrintable(active->metaObject()->className()));
        if (!focused.isEmpty())
            QCOMPARE(active->objectName(), focused);
    }

    void rolesSayWhatTheyDo() {
        UiHarness ui(1280, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        ui.settle();
        // After a screen reader starts, as before: Qt 6.4's buttons would turn into push buttons.
        for (const char* link : {"termsLink", "privacyLink", "copyrightLink"})
            QCOMPARE(accessible(ui.find(link))->role(), QAccessible::Link);
        // The card shows a figure and has nothing to press, so it reads as text and is no Tab
        // stop. Its name is compared by the prefix, as the score after it can vary.
        QAccessibleInterface* card = accessible(ui.find("averageScoreCard"));
        QCOMPARE(card->role(), QAccessible::StaticText);
        QVERIFY(card->text(QAccessible::Name).startsWith("Average UTME Score: "));
        QVERIFY(!ui.find("averageScoreCard")->activeFocusOnTab());
    }

    void passwordFieldIsShownOnlyOnRequest() {
        UiHarness ui(1280, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        ui.navigator()->push("/login");
        ui.settle();
        QQuickItem* field = ui.find("password");
        QVERIFY(field);
        // Thirteen characters, which the masked value below must match with thirteen U+25CF dots.
        field->setProperty("text", "Hidden-Word-9");
        QAccessibleInterface* face = accessible(field);
        QCOMPARE(face->text(QAccessible::Name), QString("Password"));
        QVERIFY(face->state().passwordEdit);
        QCOMPARE(face->text(QAccessible::Value), QString(13, QChar(0x25CF)));

        QAccessibleInterface* toggle = accessible(ui.find("passwordToggle"));
        // The toggle is named after what pressing it will do, so its name changes with a click
        // while the field keeps its own.
        QCOMPARE(toggle->text(QAccessible::Name), QString("Show Password"));
        QVERIFY(ui.click("passwordToggle"));
        ui.settle();
        QCOMPARE(toggle->text(QAccessible::Name), QString("Hide Password"));
        QCOMPARE(face->text(QAccessible::Name), QString("Password"));
        QVERIFY(!face->state().passwordEdit);
        QCOMPARE(face->text(QAccessible::Value), QString("Hidden-Word-9"));

        // A second click has to hide the text again, not just reveal it once.
        QVERIFY(ui.click("passwordToggle"));
        ui.settle();
        QVERIFY(face->state().passwordEdit);
        // Text can also be read through the text interface, so the hidden password must not come
        // out there either; 0 to 13 spans the whole word.
        QVERIFY(!face->textInterface()->text(0, 13).contains("Hidden"));
    }
};

QTEST_MAIN(KeyboardAccessTest)
#include "test_keyboard_access.moc"
