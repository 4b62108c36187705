/*
 * Walks one window twice and turns what it finds into counts and fault lines. The first pass goes
 * down the accessibility tree, checks the elements it meets and records the objects behind them in
 * a set. The second goes down the visual items and uses that set to find text or focusable items
 * the first pass did not reach, so the order of the passes matters. Both write into the same
 * result through a reference, and a fault does not stop the walk.
 */
#include "support/accessibility_audit.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocumentFragment>

namespace {

// Elements with these roles are counted as controls and need a name of their own. A role missing
// here is not ignored: if its element can be pressed, check() reports that as a fault.
bool isInteractive(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::Link:
    case QAccessible::EditableText:
    case QAccessible::ListItem:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::Dial:
    case QAccessible::ScrollBar:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

bool offersPress(QAccessibleInterface* face) {
    QAccessibleActionInterface* actions = face->actionInterface();
    return actions && (actions->actionNames().contains(QAccessibleActionInterface::pressAction()) ||
                       actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
}

QString describe(QAccessibleInterface* face) {
    QObject* object = face->object();
    const QString name = object ? object->objectName() : QString();
    // For a button this might read: QQuickButton save (role 43, name "Save"). The class is "?" for
    // an interface with no object behind it.
    return QStringLiteral("%1%2 (role %3, name \"%4\")")
        .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("?"),
             name.isEmpty() ? QString() : QLatin1Char(' ') + name)
        .arg(int(face->role()))
        .arg(face->text(QAccessible::Name));
}

QString plain(QString text) {
    // Both sides of the comparison in heard() pass through here, so that markup and line breaks
    // cannot make equal words differ: "<b>Two</b>  words" becomes "Two words".
    if (Qt::mightBeRichText(text) || text.contains(QLatin1Char('<')))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    return text.simplified();
}

struct Walk {
    AccessibilityAudit& audit;
    QSet<QObject*> reached;
    QHash<QString, QString> controlNames; // lower-case name → first control with it

    void visit(QAccessibleInterface* face, int depth) {
        // The window has depth 0, so levels 0 to 200 are read. The limit also ends a cycle of
        // interfaces that have no object, which the set below cannot recognise.
        if (!face || !face->isValid() || face->state().invisible || depth > 200)
            return;
        if (QObject* object = face->object()) {
            if (reached.contains(object))
                return; // met again through another parent: counted once
            reached.insert(object);
        }
        check(face);
        for (int i = 0; i < face->childCount(); ++i)
            visit(face->child(i), depth + 1);
    }

    void check(QAccessibleInterface* face) {
        const QAccessible::Role role = face->role();
        const QString name = face->text(QAccessible::Name).trimmed();
        if (role == QAccessible::Window || role == QAccessible::Dialog ||
            role == QAccessible::AlertMessage) {
            if (name.isEmpty())
                audit.faults << QStringLiteral("window or dialog without a name: ") +
                                    describe(face);
        }
        const bool interactive = isInteractive(role);
        // Static text may offer a press without being reported; other roles outside the list may
        // not.
        if (!interactive && offersPress(face) && role != QAccessible::StaticText)
            audit.faults << QStringLiteral("pressable without an interactive role: ") +
                                describe(face);
        if (!interactive)
            return;
        ++audit.controls;
        if (name.isEmpty()) {
            ++audit.unnamed;
            audit.faults << QStringLiteral("control without a name: ") + describe(face);
        } else if (const QString key = name.toLower(); controlNames.contains(key)) {
            // The map keeps the first holder of a name, so three controls called "Save", "save"
            // and "SAVE" give two faults, both pointing at the first. Unnamed controls stay out of
            // the map and do not count as sharing a name.
            audit.faults << QStringLiteral("two controls named \"%1\": %2 and %3")
                                .arg(name, controlNames.value(key), describe(face));
        } else {
            controlNames.insert(key, describe(face));
        }
        if (role == QAccessible::EditableText)
            checkSecret(face);
    }

    void checkSecret(QAccessibleInterface* face) {
        QObject* field = face->object();
        // An echoMode of 0 is Normal. A field without that property also gives 0 and is treated as
        // ordinary text.
        if (!field || field->property("echoMode").toInt() == 0)
            return;
        const QString secret = field->property("text").toString();
        // Any string contains the empty one, so an empty field would be reported without this
        // return.
        if (secret.isEmpty())
            return;
        QStringList exposed{face->text(QAccessible::Name), face->text(QAccessible::Value),
                            face->text(QAccessible::Description)};
        if (QAccessibleTextInterface* text = face->textInterface())
            exposed << text->text(0, text->characterCount());
        for (const QString& shown : std::as_const(exposed)) {
            // This is a case-sensitive substring match: a typed "a" would be found in the name
            // "Password", so the caller needs a password that does not occur in the label. One
            // leak is enough, and a field is reported once.
            if (shown.contains(secret)) {
                audit.faults << QStringLiteral("password readable: ") + describe(face);
                return;
            }
        }
    }

    // Every visible text item is in the tree, or its text is part of what the nearest element
    // of the tree that contains it says.
    void checkTexts(QQuickItem* item) {
        // A hidden or fully transparent item takes its whole subtree out of the check.
        if (!item->isVisible() || qFuzzyIsNull(item->opacity()))
            return;
        // The keyboard reaches it, so a reader must too (a control inside a field or a button is
        // lost: those show no children).
        if (item->activeFocusOnTab() && item->isEnabled() && !reached.contains(item))
            audit.faults << QStringLiteral("focusable but outside the tree: %1 %2")
                                .arg(QString::fromLatin1(item->metaObject()->className()),
                                     item->objectName());
        if (item->inherits("QQuickText")) {
            const QString text = plain(item->property("text").toString());
            if (!text.isEmpty() && !heard(item, text))
                audit.faults << QStringLiteral("text not exposed: \"%1\" (%2 %3)")
                                    .arg(text.left(60),
                                         QString::fromLatin1(item->metaObject()->className()),
                                         item->objectName());
        }
        for (QQuickItem* child : item->childItems())
            checkTexts(child);
    }

    bool heard(QQuickItem* item, const QString& text) {
        // Starts at the item itself and climbs to the first one the tree walk reached; that one
        // alone decides, and elements further up are not asked. The text "Save" inside a button
        // named "Save changes" counts as heard. If nothing up to the root was reached, the text is
        // not heard.
        for (QQuickItem* up = item; up; up = up->parentItem()) {
            if (!reached.contains(up))
                continue;
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(up);
            if (!face)
                return false;
            const QString said = plain(face->text(QAccessible::Name) + QLatin1Char(' ') +
                                       face->text(QAccessible::Description) + QLatin1Char(' ') +
                                       face->text(QAccessible::Value));
            return said.contains(text, Qt::CaseInsensitive);
        }
        return false;
    }
};

} // namespace

AccessibilityAudit AccessibilityAudit::of(QQuickWindow* window) {
    AccessibilityAudit audit;
    // Offscreen there is no screen reader to switch the controls' accessibility on: announce one,
    // as the desktop's bridge does when a reader starts.
    QAccessible::setActive(true);
    Walk walk{audit, {}, {}};
    // Fills the set of reached objects that checkTexts() reads; with the calls swapped, every
    // visible text would look unexposed. The window must not be null.
    walk.visit(QAccessible::queryAccessibleInterface(window), 0);
    walk.checkTexts(window->contentItem());
    return audit;
}
