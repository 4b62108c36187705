pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// "/articles": the forum's posts, newest first, at most 900 wide.
Rectangle {
    id: screen

    objectName: "articleScreen"
    color: AppTheme.page
    Accessible.name: "Discussions | Posts"

    KeepAwake {}
    ArticleTileModel { id: tiles }

    ForumAppBar {
        id: appBar
        width: parent.width
        title: "Discussions | Posts"
        back: "home"
        centreTitle: true
        IconButton {
            objectName: "newPostButton"
            label: "New post"
            iconName: "add"
            iconColor: AppTheme.textOnBrand
            ringColor: AppTheme.focusRingOnBrand
            onClicked: ShellActions.openSignedIn("/article-form")
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: !ArticleProvider.loaded
        running: visible
        Accessible.name: "Loading the posts"
    }

    Label {
        objectName: "noPosts"
        anchors.centerIn: parent
        visible: ArticleProvider.loaded && tiles.count === 0
        text: "Without form and void 🤮"
        color: AppTheme.text
        font.pixelSize: AppTheme.fontLarge
    }

    Flickable {
        visible: ArticleProvider.loaded && tiles.count > 0
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentHeight: list.implicitHeight + 2 * AppTheme.space6
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { Accessible.name: "Scroll the posts" }

        ColumnLayout {
            id: list
            x: (screen.width - width) / 2
            y: AppTheme.space6
            width: Math.min(900, screen.width - 2 * AppTheme.space4)
            spacing: AppTheme.space4
            Repeater {
                model: tiles
                delegate: ArticleTile { Layout.fillWidth: true }
            }
        }
    }
}
