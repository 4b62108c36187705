import QtQuick
import QtQuick.Controls
import Studyquill

// "Add" or "Remove" under the subject pickers: a quiet button with a green label.
Button {
    id: button

    flat: true
    implicitWidth: 120
    implicitHeight: 44
    focusPolicy: Qt.StrongFocus
    Accessible.name: text

    contentItem: Label {
        text: button.text
        color: AppTheme.link
        font.pixelSize: AppTheme.fontLabel
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 10
        color: AppTheme.transparent
        border.width: button.visualFocus ? 2 : 1
        border.color: button.visualFocus ? AppTheme.focusRing : AppTheme.cardBorder
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppTheme.stateLayer
            opacity: button.down ? 0.12 : button.hovered ? 0.06 : 0
        }
    }
}
