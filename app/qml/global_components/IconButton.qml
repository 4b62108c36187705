import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Studyquill

// A round button holding one icon. `label` is what assistive technology reads. Built on the
// template: it draws its own background and content, which the style's button would also build.
T.RoundButton {
    id: button

    required property string label
    property string iconName
    property color iconColor: AppTheme.text
    property color fill: AppTheme.transparent
    property real iconSize: 20
    property color ringColor: AppTheme.focusRing

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    topInset: 6
    leftInset: 6
    rightInset: 6
    bottomInset: 6
    spacing: 6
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
