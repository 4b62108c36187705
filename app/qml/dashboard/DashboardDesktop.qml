import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The content of the wide dashboard: greeting and date, notices, the average cards and the
// support card, scrolling with 48 of padding.
Flickable {
    id: page

    objectName: "dashboardDesktop"
    clip: true
    contentHeight: body.implicitHeight + 96
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    DashboardState { id: model }

    ColumnLayout {
        id: body
        x: 48
        y: 48
        width: page.width - 96
        spacing: 24

        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true
            Row {
                spacing: 0
                Text {
                    objectName: "greetingText"
                    anchors.baseline: nameText.baseline
                    text: model.greeting + ", "
                    color: AppTheme.text
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 22
                }
                Text {
                    id: nameText
                    objectName: "greetingName"
                    text: ShellActions.signedIn ? ShellActions.firstNameUpper : "Visitor"
                    color: AppTheme.dark ? "#81c784" : "#185016"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 28
                    font.weight: Font.DemiBold
                }
            }
            Text {
                objectName: "longDate"
                text: model.longDate
                color: AppTheme.mutedText
                font.family: AppTheme.fontFamily
                font.pixelSize: 15
            }
        }

        NewUpdateButton {
            model: model
            Layout.fillWidth: true
            Layout.topMargin: -8
        }

        InfoUpdateWidget {
            model: model
            Layout.fillWidth: true
        }

        Row {
            spacing: 24
            Layout.preferredHeight: 200
            Layout.fillWidth: true

            DashBoardCard {
                objectName: "averageScoreCard"
                iconName: "leaderboard"
                iconColor: model.averageScoreHigh ? "#e53935" : "#2e7d32"
                value: model.averageScoreText
                caption: "Average UTME Score"
            }
            DashBoardCard {
                objectName: "averageTimeCard"
                iconName: "timer"
                iconColor: model.averageTimeHigh ? "#e53935" : "#2e7d32"
                value: model.averageTimeText
                caption: "Average UTME Time"
            }
            DashBoardCard {
                objectName: "winnerCard"
                iconName: "trophy"
                iconColor: "#ffa000"
                value: ChallengeProvider.lastWinnerName
                caption: "Last Month Winner"
            }
            DashBoardCard {
                objectName: "supportCard"
                visible: ShellActions.signedIn
                iconName: "feedback"
                iconColor: "#25a244"
                value: "Any Issue with Studyquill? Chat with us"
                caption: "Whatsapp"
                onClicked: ShellActions.openSupportChat("")
            }
        }
    }
}
