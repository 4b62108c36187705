import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// Reporting a post (commentRow -1) or a comment to the moderators: the reason (at least 20
// characters), "Submit Report" and "Close". Only its buttons close it.
Popup {
    id: dialog

    required property ArticleDetailState detail
    property int commentRow: -1

    function openFor(row) {
        dialog.commentRow = row
        reason.text = ""
        dialog.detail.clearReportError()
        dialog.open()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(480, parent ? parent.width - 2 * AppTheme.space4 : 480)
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
        Accessible.name: "Report"

        ColumnLayout {
            id: body
            width: parent.width
            spacing: AppTheme.space3
            Label {
                text: "Type your report"
                color: AppTheme.text
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.Medium
            }
            TextArea {
                id: reason
                objectName: "reportReason"
                focus: true
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                color: AppTheme.text
                font.pixelSize: AppTheme.fontLabel
                Accessible.name: "Type your report"
                Layout.fillWidth: true
                Layout.preferredHeight: 5 * font.pixelSize * 1.5 + topPadding + bottomPadding
                onTextChanged: dialog.detail.clearReportError()
                background: Rectangle {
                    radius: 10
                    color: AppTheme.card
                    border.width: reason.activeFocus ? 2 : 1
                    border.color: dialog.detail.reportError.length > 0 ? AppTheme.danger
                                : reason.activeFocus ? AppTheme.accent : AppTheme.controlBorder
                }
            }
            Label {
                objectName: "reportError"
                visible: dialog.detail.reportError.length > 0
                text: dialog.detail.reportError
                color: AppTheme.error
                font.pixelSize: AppTheme.fontSmall
            }
            RowLayout {
                spacing: AppTheme.space3
                Layout.alignment: Qt.AlignRight
                PrimaryButton {
                    text: "Close"
                    fill: AppTheme.controlFill
                    ink: AppTheme.text
                    enabled: !dialog.detail.working
                    onClicked: dialog.close()
                }
                PrimaryButton {
                    objectName: "submitReport"
                    text: dialog.detail.working ? "Submitting Report..." : "Submit Report"
                    enabled: !dialog.detail.working
                    onClicked: dialog.detail.submitReport(reason.text, dialog.commentRow)
                }
            }
        }
    }
}
