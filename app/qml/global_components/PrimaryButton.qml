import QtQuick
import QtQuick.Controls
import Studyquill

// A filled button with a centred label, used for the main action of forms and dialogs.
Button {
    id: button

    property color fill: AppTheme.primaryButton
    property color ink: AppTheme.textOnBrand
    // The ring against the ground around the button: AppTheme.focusRingOnBrand on brand green.
    property color ringColor: AppTheme.focusRing

    implicitHeight: 50
    font.pixelSize: AppTheme.fontLabel
    font.weight: Font.DemiBold
    font.capitalization: Font.MixedCase
    Accessible.name: text
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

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
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppTheme.textOnBrand
            opacity: button.down ? 0.18 : button.hovered ? 0.08 : 0
        }
        FocusRing {
            shown: button.visualFocus
            border.color: button.ringColor
        }
    }
}
