import QtQuick

// Something that is not a push button but can be pressed: a link, a card. Unlike a Controls
// button it keeps the accessible role it is given (Qt 6.4's buttons overwrite theirs with
// "push button" once a screen reader starts). Mouse, Enter, Space and the screen reader's press
// action all emit clicked(); `pressable: false` makes it plain text for every one of them.
Item {
    id: control

    property bool pressable: true
    property int accessibleRole: Accessible.Button
    readonly property bool hovered: hover.hovered
    readonly property bool down: tap.pressed
    // A tap does not take the focus, so the focus here came from the keyboard or a navigation.
    readonly property bool visualFocus: activeFocus

    signal clicked()

    activeFocusOnTab: control.pressable
    Accessible.role: control.pressable ? accessibleRole : Accessible.StaticText
    Accessible.focusable: control.pressable
    Accessible.onPressAction: if (control.pressable) control.clicked()
    Keys.onReturnPressed: if (control.pressable) control.clicked()
    Keys.onEnterPressed: if (control.pressable) control.clicked()
    Keys.onSpacePressed: if (control.pressable) control.clicked()

    HoverHandler {
        id: hover
        enabled: control.pressable
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap
        enabled: control.pressable
        onTapped: control.clicked()
    }
}
