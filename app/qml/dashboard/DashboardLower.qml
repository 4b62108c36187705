import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The wide dashboard below the greeting: updates and notices, a visitor's call to sign up or log
// in, the average cards, the study notes banner and the forum. Built by the dashboard just after
// the window's first frame.
ColumnLayout {
    id: lower

    required property DashboardState dashboard

    spacing: AppTheme.space6

    NewUpdateButton {
        dashboard: lower.dashboard
        Layout.fillWidth: true
        Layout.topMargin: -AppTheme.space2
    }

    InfoUpdateWidget {
        dashboard: lower.dashboard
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
            iconColor: lower.dashboard.averageScoreHigh ? AppTheme.statusBad
                                                       : AppTheme.statusGood
            value: lower.dashboard.averageScoreText
            caption: "Average UTME Score"
        }
        DashBoardCard {
            objectName: "averageTimeCard"
            iconName: "timer"
            iconColor: lower.dashboard.averageTimeHigh ? AppTheme.statusBad
                                                      : AppTheme.statusGood
            value: lower.dashboard.averageTimeText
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
        // The page's width less 120 (this column is the page's less its two margins).
        Layout.preferredWidth: lower.width + 2 * AppTheme.space12 - 120
    }
}
