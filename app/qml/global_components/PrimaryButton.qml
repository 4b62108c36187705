import QtQuick
import QtQuick.Controls
import Studyquill

// A filled button with a centred label, used for the main action of forms and dialogs.
Button {
    id: button

    property color fill: AppTheme.dark ? "#2e7d32" : "#185016"
    property color ink: "#ffffff"

    implicitHeight: 50
    font.family: AppTheme.fontFamily
    font.pixelSize: 15
    font.weight: Font.DemiBold
    font.capitalization: Font.MixedCase
    Accessible.name: text

    contentItem: Text {
        text: button.text
        font: button.font
        color: button.ink
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: 10
        color: button.fill
        opacity: button.enabled ? 1 : 0.6
        border.width: button.visualFocus ? 2 : 0
        border.color: AppTheme.dark ? "#ffffff" : "#0b2a0a"
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "#ffffff"
            opacity: button.down ? 0.18 : button.hovered ? 0.08 : 0
        }
    }
}
