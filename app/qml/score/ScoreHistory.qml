pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Studyquill

// A track's score history: every session's card, the indicator while loading, and the empty
// text when there are none. Delegates are made as they scroll into view.
Rectangle {
    id: screen

    required property string track
    required property string title
    required property string backRoute
    property url image
    property string iconName

    color: AppTheme.page
    Accessible.name: title

    KeepAwake { releaseOnClose: true }

    ScoreSessionList {
        id: sessions
        track: screen.track
        Component.onCompleted: load()
    }

    TrackAppBar {
        id: appBar
        width: parent.width
        title: screen.title
        backRoute: screen.backRoute
        image: screen.image
        iconName: screen.iconName
    }

    LineScaleIndicator {
        objectName: "historyLoading"
        anchors.centerIn: list
        visible: sessions.loading
    }
    Label {
        objectName: "historyEmpty"
        anchors.centerIn: list
        visible: !sessions.loading && sessions.count === 0
        text: "Without form and void 🤮"
        color: AppTheme.text
        font.pixelSize: 24
    }

    ListView {
        id: list
        objectName: "historyList"
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(800, screen.width - 2 * AppTheme.space4)
        topMargin: AppTheme.space4
        bottomMargin: AppTheme.space4
        clip: true
        visible: !sessions.loading
        model: sessions
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { Accessible.name: "Scroll the score history" }
        Accessible.role: Accessible.List
        Accessible.name: "Score history"
        delegate: Item {
            id: entry
            required property int index
            required property string timeAgo
            required property string badgeText
            required property color badgeColor
            required property color badgeTextColor
            required property string titleLine
            required property var chips
            width: ListView.view.width
            height: card.y + card.height
            Rectangle {
                visible: entry.index > 0
                color: AppTheme.divider
                width: entry.width
                height: 1
            }
            ScoreItem {
                id: card
                y: entry.index > 0 ? 1 : 0
                width: entry.width
                list: sessions
                index: entry.index
                timeAgo: entry.timeAgo
                badgeText: entry.badgeText
                badgeColor: entry.badgeColor
                badgeTextColor: entry.badgeTextColor
                titleLine: entry.titleLine
                chips: entry.chips
            }
        }
    }
}
