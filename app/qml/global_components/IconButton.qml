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

    flat: fill.a === 0
    padding: AppTheme.space2_5
    focusPolicy: Qt.StrongFocus
    Accessible.name: label
    ToolTip.text: label
    ToolTip.visible: hovered
    ToolTip.delay: 600

    background: Rectangle {
        implicitWidth: 40
        implicitHeight: 40
        radius: width / 2
        color: button.fill
        opacity: button.enabled ? 1 : 0.5
        border.width: button.visualFocus ? 2 : 0
        border.color: AppTheme.focusRing
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppTheme.contrast
            opacity: button.down ? 0.16 : button.hovered ? 0.08 : 0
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
