import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The narrow dashboard: one scrolling page with the greeting banner, the exam and utility
// tiles, the support row and the footer.
Flickable {
    id: page

    objectName: "dashboardMobile"
    clip: true
    contentHeight: body.implicitHeight + 2 * AppTheme.space4
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { Accessible.name: "Scroll the dashboard" }

    DashboardState { id: dashboardState }

    ColumnLayout {
        id: body
        x: AppTheme.space4
        y: AppTheme.space3
        width: page.width - 2 * AppTheme.space4
        spacing: AppTheme.space4_5

        RowLayout {
            spacing: AppTheme.space3
            Layout.fillWidth: true
            Image {
                source: AppTheme.assets + "logo_green.svg"
                sourceSize.width: 88
                sourceSize.height: 88
                Layout.preferredWidth: 44
                Layout.preferredHeight: 44
                Accessible.name: "Studyquill"
            }
            ColumnLayout {
                spacing: 0
                Layout.fillWidth: true
                Label {
                    text: "Dashboard"
                    color: AppTheme.text
                    font.pixelSize: AppTheme.fontLarge
                    font.weight: Font.DemiBold
                }
                Label {
                    objectName: "longDate"
                    text: dashboardState.longDate
                    color: AppTheme.mutedText
                    font.pixelSize: AppTheme.fontCaption
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
            }
            ThemeButton {}
        }

        ItemDelegate {
            id: banner
            objectName: "greetingBanner"
            Layout.fillWidth: true
            implicitHeight: 84
            enabled: !ShellActions.signedIn
            text: ShellActions.signedIn
                  ? dashboardState.greeting + ", " + ShellActions.firstName + "!"
                  : "Hey Genius Click Here to Login"
            Accessible.name: text
            Accessible.onPressAction: clicked()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            focusPolicy: Qt.StrongFocus
            onClicked: Navigator.push("/entry")
            background: Rectangle {
                radius: 16
                color: ShellActions.signedIn ? AppTheme.card : AppTheme.danger
                FocusRing { shown: banner.visualFocus; controlRadius: 16 }
            }
            contentItem: Label {
                text: banner.text
                color: ShellActions.signedIn ? AppTheme.text : AppTheme.textOnBrand
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                verticalAlignment: Text.AlignVCenter
                leftPadding: AppTheme.space2
            }
        }

        InfoUpdateWidget {
            dashboard: dashboardState
            Layout.fillWidth: true
        }

        Exams { Layout.fillWidth: true }
        Utils { Layout.fillWidth: true }

        ReadingBanner {
            objectName: "studyNoteBanner"
            heading: "Study Notes"
            caption: "Checkout summary of key points of major topics"
            picture: AppTheme.assets + "images/study_note.svg"
            veil: AppTheme.studyNoteVeil
            onClicked: ShellActions.openStudyNotes()
            Layout.fillWidth: true
        }

        ItemDelegate {
            id: support
            objectName: "supportRow"
            Layout.fillWidth: true
            text: "Any Issue with Studyquill? Please chat with us"
            Accessible.name: text
            Accessible.onPressAction: clicked()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            focusPolicy: Qt.StrongFocus
            onClicked: ShellActions.openSupportChat("Hey, kindly state your name and issue. Thanks!")
            background: Rectangle {
                radius: 14
                color: AppTheme.card
                border.width: 1
                border.color: AppTheme.controlBorder
                FocusRing { shown: support.visualFocus; controlRadius: 14 }
            }
            contentItem: RowLayout {
                spacing: AppTheme.space3
                AppIcon { name: "feedback"; color: AppTheme.chat }
                Label {
                    text: support.text
                    color: AppTheme.text
                    font.pixelSize: AppTheme.fontBody
                    font.weight: Font.Normal
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }
        }

        ForumSection {
            objectName: "dashboardForum"
            limit: 2
            wide: false
            Layout.fillWidth: true
        }

        TermsAndPrivacy {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: AppTheme.space2
        }
    }
}
