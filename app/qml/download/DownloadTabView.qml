import QtQuick
import QtQuick.Controls
import Studyquill

// One tab of the download screen: the two notes, then a tile per subject of the track.
Item {
    id: view

    property alias track: tab.track
    property bool wide: false

    DownloadTab {
        id: tab
        objectName: "downloadTab"
    }
    Component.onCompleted: tab.load()

    ListView {
        id: list
        objectName: view.track + "Tiles"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        model: tab.tiles
        header: Item {
            width: list.width
            height: notes.implicitHeight + 2 * AppTheme.space4
            DownloadNotes {
                id: notes
                x: column.x
                y: AppTheme.space4
                width: column.width
            }
        }
        delegate: view.track === "waec" ? waecTile : utmeTile
        footer: Item {
            width: list.width
            height: AppTheme.space12
            BusyIndicator {
                objectName: "subjectsLoading"
                anchors.centerIn: parent
                width: 32
                height: 32
                running: tab.loading
                visible: running
            }
            Label {
                objectName: "subjectsFailure"
                anchors.centerIn: parent
                width: column.width
                visible: !tab.loading && tab.loadFailure.length > 0
                text: tab.loadFailure
                color: AppTheme.error
                font.pixelSize: AppTheme.fontBody
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }

    Component {
        id: utmeTile
        DownloadTile {
            tab: tab
            x: column.x
            width: column.width
        }
    }
    Component {
        id: waecTile
        WAECDownloadTile {
            tab: tab
            x: column.x
            width: column.width
        }
    }

    // The column of notes and tiles: at most 800 wide on the desktop, centred.
    Item {
        id: column
        x: (view.width - width) / 2
        width: view.wide ? Math.min(800, view.width - 2 * AppTheme.space8)
                         : view.width - 2 * AppTheme.space4
    }
}
