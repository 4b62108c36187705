import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// Leaving a session without submitting: the answers and the time used stay in the journal and
// the next start offers the session back. Y or Enter leaves, R or Escape stays.
Popup {
    id: dialog

    required property SessionController session

    objectName: "leaveDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(440, parent ? parent.width - 2 * AppTheme.space4 : 440)
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    visible: session.leaveDialogOpen
    padding: AppTheme.space5

    Overlay.modal: Rectangle { color: AppTheme.scrim }
    background: Rectangle { radius: 14; color: AppTheme.card }

    // The content as a child rather than the contentItem: ids inside a deferred contentItem
    // would be resolved too early.
    FocusScope {
        focus: true
        width: parent.width
        implicitHeight: body.implicitHeight
        Accessible.role: Accessible.Dialog
        Accessible.name: "Leave this session"
        Keys.onPressed: (event) => {
            if (dialog.session.handleKey(event.key))
                event.accepted = true
        }

        ColumnLayout {
            id: body
            width: parent.width
            spacing: AppTheme.space4

            Label {
                text: "Leave this session?"
                color: AppTheme.text
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.DemiBold
            }
            Label {
                text: "Your answers and the time used are kept. Studyquill offers this session "
                      + "back the next time it starts."
                color: AppTheme.text
                wrapMode: Text.Wrap
                font.pixelSize: AppTheme.fontBody
                Layout.fillWidth: true
            }
            RowLayout {
                spacing: AppTheme.space3
                Layout.alignment: Qt.AlignRight
                Button {
                    id: stayButton
                    objectName: "stayInSession"
                    text: "Stay"
                    flat: true
                    Accessible.name: "Stay (R)"
                    onClicked: dialog.session.cancelLeave()
                    FocusRing { shown: stayButton.visualFocus }
                }
                PrimaryButton {
                    objectName: "confirmLeave"
                    text: "Leave"
                    Accessible.name: "Leave (Y)"
                    onClicked: dialog.session.leave()
                }
            }
        }
    }
}
