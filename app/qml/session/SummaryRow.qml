import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// One row of the confirmation table: a subject, its answered and its unanswered questions.
RowLayout {
    id: row

    property bool heading: false
    property string subjectText
    property string answeredText
    property string notAnsweredText

    spacing: AppTheme.space3
    Accessible.role: heading ? Accessible.ColumnHeader : Accessible.Row
    Accessible.name: subjectText + ", " + answeredText + ", " + notAnsweredText

    Label {
        text: row.subjectText
        color: row.heading ? AppTheme.mutedText : AppTheme.text
        font.pixelSize: row.heading ? AppTheme.fontSmall : AppTheme.fontBody
        font.weight: row.heading ? Font.DemiBold : Font.Normal
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    Label {
        objectName: "answeredCell"
        text: row.answeredText
        color: row.heading ? AppTheme.mutedText : AppTheme.text
        font.pixelSize: row.heading ? AppTheme.fontSmall : AppTheme.fontBody
        font.weight: row.heading ? Font.DemiBold : Font.Normal
        horizontalAlignment: Text.AlignHCenter
        Layout.preferredWidth: 90
    }
    Label {
        objectName: "notAnsweredCell"
        text: row.notAnsweredText
        color: row.heading ? AppTheme.mutedText : AppTheme.text
        font.pixelSize: row.heading ? AppTheme.fontSmall : AppTheme.fontBody
        font.weight: row.heading ? Font.DemiBold : Font.Normal
        horizontalAlignment: Text.AlignHCenter
        Layout.preferredWidth: 110
    }
}
