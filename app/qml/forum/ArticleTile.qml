import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// One post in a list: its title and the start of its body (two lines each, plain text) and how
// long ago it was written. Pressing it opens the post.
Pressable {
    id: tile

    required property string title
    required property string content
    required property string timeAgo
    required property article article

    implicitHeight: 170
    Accessible.name: title + ", " + timeAgo
    onClicked: Navigator.push("/article-details", tile.article)

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: AppTheme.card
        border.width: 1
        border.color: AppTheme.controlBorder
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppTheme.stateLayer
            opacity: tile.down ? 0.1 : tile.hovered ? 0.05 : 0
        }
    }
    FocusRing { shown: tile.visualFocus; controlRadius: 14 }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: AppTheme.space4
        spacing: AppTheme.space2
        Label {
            text: tile.title
            textFormat: Text.PlainText
            color: AppTheme.text
            font.pixelSize: AppTheme.fontSection
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            Layout.fillWidth: true
            Accessible.ignored: true
        }
        Label {
            text: tile.content
            textFormat: Text.PlainText
            color: AppTheme.mutedText
            font.pixelSize: AppTheme.fontBody
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            Layout.fillWidth: true
            Accessible.ignored: true
        }
        Item { Layout.fillHeight: true }
        Label {
            text: tile.timeAgo
            color: AppTheme.mutedText
            font.pixelSize: AppTheme.fontCaption
            Accessible.ignored: true
        }
    }
}
