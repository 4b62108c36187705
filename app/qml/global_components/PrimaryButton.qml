import QtQuick
import QtQuick.Controls
import Studyquill

// A filled button with a centred label, used for the main action of forms and dialogs.
Button {
    id: button

    property color fill: AppTheme.primaryButton
    property color ink: AppTheme.textOnBrand

    implicitHeight: 50
    font.pixelSize: AppTheme.fontLabel
    font.weight: Font.DemiBold
    font.capitalization: Font.MixedCase
    Accessible.name: text

    contentItem: Label {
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
        border.color: AppTheme.focusRing
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppTheme.textOnBrand
            opacity: button.down ? 0.18 : button.hovered ? 0.08 : 0
        }
    }
}
