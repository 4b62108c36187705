import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// One tab of the download screen: the two notes, then a tile per subject of the track, in a
// column at most 800 wide on the desktop.
Item {
    id: view

    property alias track: downloads.track
    property bool wide: false

    DownloadTab {
        id: downloads
        objectName: "downloadTab"
    }
    Component.onCompleted: downloads.load()

    ColumnLayout {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: AppTheme.space4
        width: view.wide ? Math.min(800, view.width - 2 * AppTheme.space8)
                         : view.width - 2 * AppTheme.space4
        spacing: AppTheme.space2

        DownloadNotes { Layout.fillWidth: true }

        BusyIndicator {
            objectName: "subjectsLoading"
            visible: downloads.loading
            running: visible
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
        }
        Label {
            objectName: "subjectsFailure"
            visible: !downloads.loading && downloads.loadFailure.length > 0
            text: downloads.loadFailure
            color: AppTheme.error
            font.pixelSize: AppTheme.fontBody
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }

        ListView {
            objectName: view.track + "Tiles"
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { Accessible.name: "Scroll the subjects" }
            model: downloads.tiles
            delegate: view.track === "waec" ? waecTile : utmeTile
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    Component {
        id: utmeTile
        DownloadTile {}
    }
    Component {
        id: waecTile
        WAECDownloadTile {}
    }
}
