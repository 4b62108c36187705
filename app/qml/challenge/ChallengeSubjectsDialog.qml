import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// Before a game: the challenge subjects as green labels, "Change Subjects" and "Continue".
// Open while the menu says so; a click outside or Escape closes it.
Popup {
    id: dialog

    required property TrackMenuState menu

    objectName: "challengeSubjectsDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width >= 801 ? 416 : 370, parent.width - 2 * AppTheme.space4) : 370
    modal: true
    focus: true
    padding: AppTheme.space5
    visible: menu.challengeDialogOpen
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: menu.closeChallengeDialog()
    Component.onCompleted: AccessibleNames.set(contentItem.parent, qsTr("Challenge subjects"))

    Overlay.modal: Rectangle { color: AppTheme.scrimStrong }
    background: Rectangle { radius: 14; color: AppTheme.card }

    contentItem: ColumnLayout {
        spacing: AppTheme.space4

        Label {
            text: qsTr("Your challenge subjects")
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.DemiBold
            color: AppTheme.text
            Layout.fillWidth: true
        }
        Flow {
            spacing: AppTheme.space2
            Layout.fillWidth: true
            Repeater {
                model: dialog.menu.challengeSubjects
                delegate: Label {
                    required property string modelData
                    text: modelData
                    color: AppTheme.textOnBrand
                    font.pixelSize: AppTheme.fontSmall
                    leftPadding: AppTheme.space3
                    rightPadding: AppTheme.space3
                    topPadding: AppTheme.space1
                    bottomPadding: AppTheme.space1
                    background: Rectangle { radius: height / 2; color: AppTheme.brand }
                }
            }
        }
        RowLayout {
            spacing: AppTheme.space3
            Layout.fillWidth: true
            PrimaryButton {
                objectName: "changeSubjects"
                text: qsTr("Change Subjects")
                fill: AppTheme.controlFill
                ink: AppTheme.text
                Layout.fillWidth: true
                onClicked: dialog.menu.changeChallengeSubjects()
            }
            PrimaryButton {
                objectName: "continueChallenge"
                text: qsTr("Continue")
                enabled: !dialog.menu.fetchingChallenge
                Layout.fillWidth: true
                onClicked: dialog.menu.continueChallenge()
            }
        }
    }
}
