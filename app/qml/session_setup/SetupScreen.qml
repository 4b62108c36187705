import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The frame of a set-up screen: the track's app bar (its back button, on narrow windows, leads
// to the track's home) above one centred, scrolling column.
Rectangle {
    id: screen

    required property string title
    required property string backRoute
    property url image
    property string iconName
    default property alias content: column.data

    color: AppTheme.page

    TrackAppBar {
        id: appBar
        width: parent.width
        title: screen.title
        backRoute: screen.backRoute
        image: screen.image
        iconName: screen.iconName
    }

    Flickable {
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentHeight: column.implicitHeight + 2 * AppTheme.space6
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { Accessible.name: "Scroll the set-up" }

        ColumnLayout {
            id: column
            x: (screen.width - width) / 2
            y: AppTheme.space6
            width: Math.min(560, screen.width - 2 * AppTheme.space4)
            spacing: AppTheme.space4
        }
    }
}
