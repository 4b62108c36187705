import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// At start-up: a session that was never submitted (the program was closed, killed or lost
// power) is offered back with every choice and the time it had left.
Popup {
    id: dialog

    objectName: "resumeDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(460, parent ? parent.width - 2 * AppTheme.space4 : 460)
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    visible: offer.available && !answered
    padding: AppTheme.space5

    property bool answered: false

    ResumeOffer {
        id: offer
    }

    Overlay.modal: Rectangle { color: AppTheme.scrim }
    background: Rectangle { radius: 14; color: AppTheme.card }

    ColumnLayout {
        width: parent.width
        spacing: AppTheme.space4
        Accessible.role: Accessible.Dialog
        Accessible.name: "Unfinished session"

        Label {
            text: "Go on with your unfinished session?"
            color: AppTheme.text
            wrapMode: Text.Wrap
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.DemiBold
            Layout.fillWidth: true
        }
        Label {
            objectName: "resumeSummary"
            text: offer.summary
            color: AppTheme.text
            wrapMode: Text.Wrap
            font.pixelSize: AppTheme.fontBody
            Layout.fillWidth: true
        }
        RowLayout {
            spacing: AppTheme.space3
            Layout.alignment: Qt.AlignRight
            Button {
                id: discardButton
                objectName: "discardSession"
                text: "Discard"
                flat: true
                Accessible.name: "Discard the session"
                onClicked: {
                    dialog.answered = true
                    offer.discard()
                }
                FocusRing { shown: discardButton.visualFocus }
            }
            PrimaryButton {
                objectName: "resumeSession"
                text: "Resume"
                focus: true
                Accessible.name: "Resume the session"
                onClicked: {
                    dialog.answered = true
                    offer.resume()
                }
            }
        }
    }
}
