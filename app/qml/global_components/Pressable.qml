import QtQuick
import Studyquill

// Something that is not a push button but can be pressed: a link, a card. Unlike a Controls
// button it keeps the accessible role it is given (Qt 6.4's buttons overwrite theirs with
// "push button" once a screen reader starts). Mouse, Enter, Space and the screen reader's press
// action all emit clicked(); `pressable: false` makes it plain text for every one of them.
Item {
    id: pressable

    property bool pressable: true
    property int accessibleRole: Accessible.Button
    readonly property bool hovered: hover.hovered
    readonly property bool down: tap.pressed
    // A tap does not take the focus, so the focus here came from the keyboard or a navigation.
    readonly property bool visualFocus: activeFocus

    signal clicked()

    activeFocusOnTab: pressable
    Accessible.role: pressable ? accessibleRole : Accessible.StaticText
    Accessible.focusable: pressable
    Accessible.onPressAction: if (pressable) clicked()
    Keys.onReturnPressed: if (pressable) clicked()
    Keys.onEnterPressed: if (pressable) clicked()
    Keys.onSpacePressed: if (pressable) clicked()

    HoverHandler {
        id: hover
        enabled: pressable.pressable
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap
        enabled: pressable.pressable
        onTapped: pressable.clicked()
    }
}
