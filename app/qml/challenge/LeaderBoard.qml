pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// A track's leaderboard: last month's winners and the user's totals of last and this month on
// top, the current month's ranking below with the colours of the first three places.
Rectangle {
    id: board

    required property string track
    readonly property bool wide: Window.width >= 801

    objectName: "leaderboard"
    color: AppTheme.page
    Accessible.role: Accessible.Pane
    Accessible.name: "Leaderboard"

    LeaderboardState {
        id: boardState
        track: board.track
    }
    Component.onCompleted: boardState.load()

    TrackAppBar {
        id: appBar
        width: parent.width
        title: "Leaderboard"
        backRoute: "/" + board.track
        image: AppTheme.assets + "images/wwtbam_logo.svg"
    }

    Flickable {
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentHeight: column.implicitHeight + 2 * AppTheme.space4
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { Accessible.name: "Scroll the leaderboard" }

        ColumnLayout {
            id: column
            x: (board.width - width) / 2
            y: AppTheme.space4
            width: Math.min(600, board.width - 2 * AppTheme.space4)
            spacing: AppTheme.space3

            LastWinner {
                winners: boardState.winners
                Layout.fillWidth: true
            }
            RowLayout {
                spacing: AppTheme.space3
                Layout.fillWidth: true
                MonthScore {
                    objectName: "userLastMonthScore"
                    title: "Last month"
                    text: boardState.lastMonthText
                    iconName: "history"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                }
                MonthScore {
                    objectName: "userCurrentMonthScore"
                    title: "This month"
                    text: boardState.currentMonthText
                    iconName: "timer"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                }
            }
            Label {
                text: "This month's ranking"
                font.pixelSize: AppTheme.fontSection
                font.weight: Font.DemiBold
                color: AppTheme.text
                Layout.topMargin: AppTheme.space2
            }
            Label {
                objectName: "noRanking"
                visible: boardState.ranking.count === 0
                text: "No Data Available"
                color: AppTheme.mutedText
                font.pixelSize: AppTheme.fontBody
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: AppTheme.space6
            }
            Repeater {
                model: boardState.ranking
                delegate: RankingRow {
                    Layout.fillWidth: true
                }
            }
        }
    }
}
