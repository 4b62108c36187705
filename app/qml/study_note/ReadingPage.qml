import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The frame of the two reading screens: the app bar, then the list when it loaded, a loading
// animation while it has not, or the connection notice.
Rectangle {
    id: page

    required property string title
    required property string backRoute
    required property bool loaded
    required property bool offline
    required property int count
    default property alias cards: list.data

    color: AppTheme.page
    Accessible.name: title

    KeepAwake {}

    TrackAppBar {
        id: appBar
        width: parent.width
        title: page.title
        backRoute: page.backRoute
        iconName: "notes"
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: !page.loaded && !page.offline
        running: visible
        Accessible.name: "Loading"
    }

    Label {
        objectName: "readingOffline"
        anchors.centerIn: parent
        visible: !(page.loaded && page.count > 0) && (page.offline || page.loaded)
        text: "Poor or no internet connection 🛜"
        color: AppTheme.text
        font.pixelSize: AppTheme.fontLarge
    }

    Flickable {
        visible: page.loaded && page.count > 0
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentHeight: list.implicitHeight + 2 * AppTheme.space6
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { Accessible.name: "Scroll " + page.title }

        ColumnLayout {
            id: list
            x: (page.width - width) / 2
            y: AppTheme.space6
            width: Math.min(900, page.width - 2 * AppTheme.space4)
            spacing: AppTheme.space3
        }
    }
}
