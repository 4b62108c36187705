import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// "Report": a picture of the question and its palette, shared with the question's id so that the
// user can send it to the support chat.
Button {
    id: chip

    required property Item view
    property int questionId: 0

    objectName: "reportChip"
    text: "Report to Studyquill' Whatsapp Account"
    enabled: !report.busy
    flat: true
    Accessible.name: "Report a fault in this question"
    onClicked: report.report(chip.view, chip.questionId)

    QuestionReport {
        id: report
    }

    contentItem: RowLayout {
        spacing: AppTheme.space2
        AppIcon {
            name: "feedback"
            size: 18
            color: AppTheme.errorIcon
        }
        Label {
            text: chip.text
            color: AppTheme.text
            font.pixelSize: AppTheme.fontBody
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
    }
    background: Rectangle {
        implicitHeight: 40
        radius: height / 2
        color: AppTheme.errorPale
        border.width: chip.visualFocus ? 2 : 0
        border.color: AppTheme.focusRing
    }
}
