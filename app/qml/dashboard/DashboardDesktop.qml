import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The content of the wide dashboard: greeting and date, notices, a visitor's call to sign up or
// log in, the average cards and the support card, scrolling with 48 of padding.
Flickable {
    id: page

    objectName: "dashboardDesktop"
    clip: true
    contentHeight: body.implicitHeight + 2 * AppTheme.space12
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { Accessible.name: "Scroll the dashboard" }

    DashboardState { id: dashboardState }

    ColumnLayout {
        id: body
        x: AppTheme.space12
        y: AppTheme.space12
        width: page.width - 2 * AppTheme.space12
        spacing: AppTheme.space6

        ColumnLayout {
            spacing: AppTheme.space1
            Layout.fillWidth: true
            Row {
                spacing: 0
                Label {
                    objectName: "greetingText"
                    anchors.baseline: nameText.baseline
                    text: dashboardState.greeting + ", "
                    color: AppTheme.text
                    font.pixelSize: AppTheme.fontGreeting
                }
                Label {
                    id: nameText
                    objectName: "greetingName"
                    text: ShellActions.signedIn ? ShellActions.firstNameUpper : "Visitor"
                    color: AppTheme.accent
                    font.pixelSize: AppTheme.fontDisplay
                    font.weight: Font.DemiBold
                }
            }
            Label {
                objectName: "longDate"
                text: dashboardState.longDate
                color: AppTheme.mutedText
                font.pixelSize: AppTheme.fontLabel
            }
        }

        // Below the greeting: built once the first frame is out (a frame later), so the window
        // appears sooner. The Loader keeps the parts' place in the layout and the tab order.
        Loader {
            objectName: "dashboardLower"
            active: FirstFrame.drawn
            Layout.fillWidth: true
            sourceComponent: ColumnLayout {
                spacing: AppTheme.space6

                NewUpdateButton {
                    dashboard: dashboardState
                    Layout.fillWidth: true
                    Layout.topMargin: -AppTheme.space2
                }

                InfoUpdateWidget {
                    dashboard: dashboardState
                    Layout.fillWidth: true
                }

                // A visitor is offered the account here, as the narrow page's banner does.
                VisitorCall {
                    visible: !ShellActions.signedIn
                    Layout.fillWidth: true
                }

                // The cards wrap onto a second line where the content area is too narrow for all
                // four.
                Flow {
                    objectName: "dashboardCards"
                    spacing: AppTheme.space6
                    Layout.fillWidth: true

                    DashBoardCard {
                        objectName: "averageScoreCard"
                        iconName: "leaderboard"
                        iconColor: dashboardState.averageScoreHigh ? AppTheme.statusBad
                                                                   : AppTheme.statusGood
                        value: dashboardState.averageScoreText
                        caption: "Average UTME Score"
                    }
                    DashBoardCard {
                        objectName: "averageTimeCard"
                        iconName: "timer"
                        iconColor: dashboardState.averageTimeHigh ? AppTheme.statusBad
                                                                  : AppTheme.statusGood
                        value: dashboardState.averageTimeText
                        caption: "Average UTME Time"
                    }
                    DashBoardCard {
                        objectName: "winnerCard"
                        iconName: "trophy"
                        iconColor: AppTheme.trophy
                        value: ChallengeProvider.lastWinnerName
                        caption: "Last Month Winner"
                    }
                    DashBoardCard {
                        objectName: "supportCard"
                        visible: ShellActions.signedIn
                        iconName: "feedback"
                        iconColor: AppTheme.chat
                        value: "Any Issue with Studyquill? Chat with us"
                        caption: "Whatsapp"
                        pressable: true
                        onClicked: ShellActions.openSupportChat("")
                    }
                }

                ReadingBanner {
                    objectName: "studyNoteBanner"
                    heading: "Study Notes"
                    caption: "Checkout summary of key points of major topics"
                    picture: AppTheme.assets + "images/study_note.svg"
                    veil: AppTheme.studyNoteVeil
                    onClicked: ShellActions.openStudyNotes()
                    Layout.fillWidth: true
                }

                ForumSection {
                    objectName: "dashboardForum"
                    limit: 3
                    Layout.preferredWidth: page.width - 120
                }
            }
        }
    }
}
