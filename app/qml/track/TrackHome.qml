import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// A track's home screen: its app bar and its menu, at most 800 wide.
Rectangle {
    id: home

    required property string title
    property url image
    property string iconName
    default property alias menu: content.data

    color: AppTheme.page

    TrackAppBar {
        id: appBar
        width: parent.width
        title: home.title
        backRoute: "/"
        image: home.image
        iconName: home.iconName
    }

    Flickable {
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentHeight: content.implicitHeight + 2 * AppTheme.space6
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { Accessible.name: "Scroll the menu" }

        ColumnLayout {
            id: content
            x: (home.width - width) / 2
            y: AppTheme.space6
            width: Math.min(800, home.width - 2 * AppTheme.space4)
            spacing: AppTheme.space4
        }
    }
}
