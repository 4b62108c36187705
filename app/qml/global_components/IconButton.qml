import QtQuick
import QtQuick.Controls
import Studyquill

// A round button holding one icon. `label` is what assistive technology reads.
RoundButton {
    id: button

    required property string label
    property string iconName
    property color iconColor: AppTheme.text
    property color fill: AppTheme.transparent
    property real iconSize: 20
    property color ringColor: AppTheme.focusRing

    flat: fill.a === 0
    padding: AppTheme.space2_5
    focusPolicy: Qt.StrongFocus
    Accessible.name: label
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    ToolTip.text: label
    ToolTip.visible: hovered
    ToolTip.delay: 600

    background: Rectangle {
        implicitWidth: 40
        implicitHeight: 40
        radius: width / 2
        color: button.fill
        opacity: button.enabled ? 1 : 0.5
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppTheme.contrast
            opacity: button.down ? 0.16 : button.hovered ? 0.08 : 0
        }
        FocusRing {
            shown: button.visualFocus
            controlRadius: width / 2 - 3
            border.color: button.ringColor
        }
    }
    contentItem: Item {
        implicitWidth: button.iconSize
        implicitHeight: button.iconSize
        AppIcon {
            anchors.centerIn: parent
            name: button.iconName
            color: button.iconColor
            size: button.iconSize
        }
    }
}
