/*
 * Answers assistive technology on behalf of a QML text field. install registers a factory that
 * makes a TextFieldAccessible for items carrying FieldAccess; the answers are then read live from
 * the item's properties, with nothing copied into the interface. Text that leaves through the
 * value, the character count or a range goes through shownText, which applies the echo mode. A new
 * method that returns text must go through it too, or a hidden password would be readable.
 */
#include "screens/global_components/text_field_accessible.h"

#include "screens/global_components/field_access.h"

#include <QQuickWindow>

namespace {

// TextInput.EchoMode: Normal, NoEcho, Password, PasswordEchoOnEdit.
constexpr int kNormalEcho = 0;
constexpr int kNoEcho = 1;
constexpr QChar kMask(0x25CF);

// A null answer lets Qt go on to the factories installed before this one, so other objects keep
// their usual interface.
QAccessibleInterface* textFieldFactory(const QString&, QObject* object) {
    auto* item = qobject_cast<QQuickItem*>(object);
    if (item && FieldAccess::of(item))
        return new TextFieldAccessible(item);
    return nullptr;
}

} // namespace

TextFieldAccessible::TextFieldAccessible(QQuickItem* field) : QAccessibleObject(field) {}

void TextFieldAccessible::install() {
    static const bool installed = [] {
        QAccessible::installFactory(textFieldFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QQuickItem* TextFieldAccessible::field() const {
    // The cast holds because the constructor accepts nothing but a QQuickItem.
    return static_cast<QQuickItem*>(object());
}

bool TextFieldAccessible::hidden() const {
    return field()->property("echoMode").toInt() != kNormalEcho;
}

QString TextFieldAccessible::shownText() const {
    const QString text = field()->property("text").toString();
    if (!hidden())
        return text;
    // NoEcho displays nothing at all, so the answer is empty instead of a row of dots.
    if (field()->property("echoMode").toInt() == kNoEcho)
        return {};
    // One dot for each character: "abc1" reads as four dots. Cursor and selection offsets taken
    // from the field therefore still fit this text.
    return QString(text.size(), kMask);
}

QWindow* TextFieldAccessible::window() const {
    return field()->window();
}

QRect TextFieldAccessible::rect() const {
    QQuickWindow* shownIn = field()->window();
    if (!shownIn || !field()->isVisible())
        return {};
    // mapToScene gives window coordinates; accessibility clients expect screen coordinates, hence
    // the second mapping.
    const QPoint topLeft = shownIn->mapToGlobal(field()->mapToScene(QPointF(0, 0)).toPoint());
    return {topLeft, field()->size().toSize()};
}

QAccessibleInterface* TextFieldAccessible::parent() const {
    QQuickWindow* shownIn = field()->window();
    for (QQuickItem* up = field()->parentItem(); up; up = up->parentItem()) {
        // The content item stands for the window itself, so the walk up ends with the window's
        // interface.
        if (shownIn && up == shownIn->contentItem())
            return QAccessible::queryAccessibleInterface(shownIn);
        // Qt Quick gives an interface only to the items that take part in the tree.
        if (QAccessibleInterface* found = QAccessible::queryAccessibleInterface(up))
            return found;
    }
    return nullptr;
}

QAccessible::State TextFieldAccessible::state() const {
    QAccessible::State state;
    state.editable = true;
    state.focusable = true;
    // Follows the echo mode, so the password state goes away once the field shows its text.
    state.passwordEdit = hidden();
    state.focused = field()->hasActiveFocus();
    state.readOnly = field()->property("readOnly").toBool();
    state.disabled = !field()->isEnabled();
    state.invisible =
        !field()->isVisible() || !field()->window() || !field()->window()->isVisible();
    return state;
}

QString TextFieldAccessible::text(QAccessible::Text type) const {
    switch (type) {
    case QAccessible::Name:
        return FieldAccess::of(field()) ? FieldAccess::of(field())->name() : QString();
    case QAccessible::Description:
        return field()->property("placeholderText").toString();
    case QAccessible::Value:
        return shownText();
    default:
        return {};
    }
}

void* TextFieldAccessible::interface_cast(QAccessible::InterfaceType type) {
    // Each cast must name the base class: with several bases their addresses differ, and the
    // caller turns the void pointer straight back into that interface.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

void TextFieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
    // There is at most one selection, index 0; anything else answers the empty range 0 to 0.
    if (selectionIndex == 0 && selectionCount() == 1) {
        *startOffset = field()->property("selectionStart").toInt();
        *endOffset = field()->property("selectionEnd").toInt();
    }
}

int TextFieldAccessible::selectionCount() const {
    return field()->property("selectionStart") != field()->property("selectionEnd") ? 1 : 0;
}

int TextFieldAccessible::cursorPosition() const {
    return field()->property("cursorPosition").toInt();
}

void TextFieldAccessible::setCursorPosition(int position) {
    field()->setProperty("cursorPosition", position);
}

QString TextFieldAccessible::text(int startOffset, int endOffset) const {
    // endOffset is exclusive: 2 to 5 gives the three characters at 2, 3 and 4.
    return shownText().mid(startOffset, endOffset - startOffset);
}

QString TextFieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

QStringList TextFieldAccessible::actionNames() const {
    return {setFocusAction()};
}

void TextFieldAccessible::doAction(const QString& actionName) {
    if (actionName == setFocusAction())
        field()->forceActiveFocus(Qt::OtherFocusReason);
}
