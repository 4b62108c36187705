import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// A subject's tile: its name, where its download stands, a progress bar while it runs, and a
// download or done icon. Tapping it downloads the bank (or, once downloaded, says so).
ItemDelegate {
    id: tile

    required property int index
    required property string name
    required property string subtitle
    required property bool downloading
    required property bool downloaded
    required property bool failed
    required property real progress
    required property string sizeText

    objectName: "tile_" + name
    width: ListView.view ? ListView.view.width : implicitWidth
    topPadding: AppTheme.space3
    bottomPadding: AppTheme.space3
    leftPadding: AppTheme.space2
    rightPadding: AppTheme.space2
    Accessible.name: name + ", " + subtitle
    // The model hands the tap to the download tab that owns it.
    onClicked: ListView.view.model.tap(index)

    background: Rectangle {
        color: tile.down ? AppTheme.rowPressed : tile.hovered ? AppTheme.rowHovered
                                                             : AppTheme.transparent
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: AppTheme.divider
        }
    }

    contentItem: RowLayout {
        spacing: AppTheme.space3
        ColumnLayout {
            spacing: AppTheme.space1
            Layout.fillWidth: true
            Label {
                text: tile.name
                color: AppTheme.text
                font.pixelSize: AppTheme.fontLarge
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Label {
                objectName: "subtitle"
                text: tile.subtitle
                color: tile.failed ? AppTheme.error : AppTheme.mutedText
                font.pixelSize: AppTheme.fontSmall
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            ProgressBar {
                objectName: "progress"
                visible: tile.downloading
                value: tile.progress
                Accessible.name: tile.name + " download progress"
                Layout.fillWidth: true
            }
        }
        Label {
            objectName: "size"
            visible: text.length > 0
            text: tile.sizeText
            color: AppTheme.mutedText
            font.pixelSize: AppTheme.fontCaption
        }
        BusyIndicator {
            visible: tile.downloading
            running: visible
            implicitWidth: 24
            implicitHeight: 24
        }
        AppIcon {
            visible: !tile.downloading
            name: tile.failed ? "error" : tile.downloaded ? "download_done" : "download"
            color: tile.failed ? AppTheme.errorIcon : AppTheme.icon
        }
    }
}
