import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// A confirmation only its buttons close: the question, "No"/"Cancel" and "Yes" (which reads
// `workingText` and is disabled while the work runs).
Popup {
    id: dialog

    required property string question
    property string noText: "No"
    property string workingText
    property bool working: false

    signal accepted()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(440, parent ? parent.width - 2 * AppTheme.space4 : 440)
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    padding: AppTheme.space5

    Overlay.modal: Rectangle { color: AppTheme.scrim }
    background: Rectangle { radius: 14; color: AppTheme.card }

    FocusScope {
        focus: true
        width: parent.width
        implicitHeight: body.implicitHeight
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.question

        ColumnLayout {
            id: body
            width: parent.width
            spacing: AppTheme.space5
            Label {
                text: dialog.question
                textFormat: Text.PlainText
                color: AppTheme.text
                font.pixelSize: AppTheme.fontLarge
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            RowLayout {
                spacing: AppTheme.space3
                Layout.alignment: Qt.AlignRight
                PrimaryButton {
                    text: dialog.noText
                    fill: AppTheme.controlFill
                    ink: AppTheme.text
                    enabled: !dialog.working
                    onClicked: dialog.close()
                }
                PrimaryButton {
                    objectName: "questionYes"
                    focus: true
                    text: dialog.working ? dialog.workingText : "Yes"
                    fill: AppTheme.danger
                    enabled: !dialog.working
                    onClicked: dialog.accepted()
                }
            }
        }
    }
}
