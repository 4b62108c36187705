pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The confirmation before submitting: a row per subject with its answered and unanswered
// questions. A tap outside does not close it; Y or Enter submits, R or Escape cancels.
Popup {
    id: dialog

    required property SessionController session

    objectName: "submitDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(520, parent ? parent.width - 2 * AppTheme.space4 : 520)
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    visible: session.submitDialogOpen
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
        Accessible.name: "Submit your answers"
        Keys.onPressed: (event) => {
            if (dialog.session.handleKey(event.key))
                event.accepted = true
        }

        ColumnLayout {
            id: body
            width: parent.width
            spacing: AppTheme.space4

            Label {
                text: "Submit your answers?"
                color: AppTheme.text
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.DemiBold
            }

            ColumnLayout {
                objectName: "summaryTable"
                spacing: AppTheme.space2
                Layout.fillWidth: true

                SummaryRow {
                    heading: true
                    subjectText: "Subject"
                    answeredText: "Answered"
                    notAnsweredText: dialog.session.unansweredHeading
                    Layout.fillWidth: true
                }
                Repeater {
                    model: dialog.session.summary
                    delegate: SummaryRow {
                        required property string subject
                        required property int answered
                        required property int notAnswered
                        objectName: "summaryRow"
                        subjectText: subject
                        answeredText: String(answered)
                        notAnsweredText: String(notAnswered)
                        Layout.fillWidth: true
                    }
                }
            }

            RowLayout {
                spacing: AppTheme.space3
                Layout.alignment: Qt.AlignRight

                Button {
                    id: cancelButton
                    objectName: "cancelSubmit"
                    text: "Cancel"
                    flat: true
                    Accessible.name: "Cancel (R)"
                    onClicked: dialog.session.cancelSubmit()
                    FocusRing { shown: cancelButton.visualFocus }
                }
                PrimaryButton {
                    objectName: "confirmSubmit"
                    text: "Submit"
                    enabled: !dialog.session.submitting
                    Accessible.name: "Submit (Y)"
                    onClicked: dialog.session.confirmSubmit()
                }
            }
        }
    }
}
