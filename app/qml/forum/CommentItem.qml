import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// One comment: its author ("Deleted" when gone), "|" and how long ago; its text (plain,
// selectable); its picture; and the actions its reader may take.
ColumnLayout {
    id: item

    required property string authorName
    required property string timeAgo
    required property string content
    required property string image
    required property bool canReport
    required property bool canBlock
    required property bool canEdit
    required property bool canDelete
    required property int row

    signal report(int row)
    signal block()
    signal edit(int row)
    signal remove(int row)

    spacing: AppTheme.space1_5

    Label {
        text: item.authorName + " | " + item.timeAgo
        textFormat: Text.PlainText
        color: AppTheme.mutedText
        font.pixelSize: AppTheme.fontSmall
        font.weight: Font.Medium
    }
    TextEdit {
        visible: item.content.length > 0
        text: item.content
        textFormat: TextEdit.PlainText
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        color: AppTheme.text
        selectionColor: AppTheme.accent
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontLabel
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Layout.fillWidth: true
    }
    ForumPicture {
        track: "comment"
        name: item.image
        Layout.fillWidth: true
    }
    Row {
        visible: item.canReport || item.canBlock || item.canEdit || item.canDelete
        spacing: AppTheme.space1
        LinkText {
            visible: item.canReport
            text: "| Report"
            Accessible.name: "Report on comment " + (item.row + 1)
            onClicked: item.report(item.row)
        }
        LinkText {
            visible: item.canBlock
            text: "| Block"
            Accessible.name: "Block on comment " + (item.row + 1)
            onClicked: item.block()
        }
        LinkText {
            visible: item.canEdit
            text: "| Edit"
            Accessible.name: "Edit on comment " + (item.row + 1)
            onClicked: item.edit(item.row)
        }
        LinkText {
            visible: item.canDelete
            text: "| Delete"
            Accessible.name: "Delete on comment " + (item.row + 1)
            onClicked: item.remove(item.row)
        }
    }
}
