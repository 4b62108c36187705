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
    contentHeight: body.implicitHeight + 32
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    DashboardState { id: model }

    ColumnLayout {
        id: body
        x: 16
        y: 12
        width: page.width - 32
        spacing: 18

        RowLayout {
            spacing: 12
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
                Text {
                    text: "Dashboard"
                    color: AppTheme.text
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                }
                Text {
                    objectName: "longDate"
                    text: model.longDate
                    color: AppTheme.mutedText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 12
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
                  ? model.greeting + ", " + ShellActions.firstName + "!"
                  : "Hey Genius Click Here to Login"
            Accessible.name: text
            onClicked: Navigator.push("/entry")
            background: Rectangle {
                radius: 16
                color: ShellActions.signedIn ? AppTheme.card : "#d32f2f"
                border.width: banner.visualFocus ? 2 : 0
                border.color: "#ffffff"
            }
            contentItem: Text {
                text: banner.text
                color: ShellActions.signedIn ? AppTheme.text : "#ffffff"
                font.family: AppTheme.fontFamily
                font.pixelSize: 18
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                verticalAlignment: Text.AlignVCenter
                leftPadding: 8
            }
        }

        InfoUpdateWidget {
            model: model
            Layout.fillWidth: true
        }

        Exams { Layout.fillWidth: true }
        Utils { Layout.fillWidth: true }

        ItemDelegate {
            id: support
            objectName: "supportRow"
            Layout.fillWidth: true
            text: "Any Issue with Studyquill? Please chat with us"
            Accessible.name: text
            onClicked: ShellActions.openSupportChat("Hey, kindly state your name and issue. Thanks!")
            background: Rectangle {
                radius: 14
                color: AppTheme.card
                border.width: support.visualFocus ? 2 : 1
                border.color: support.visualFocus ? "#185016" : AppTheme.divider
            }
            contentItem: RowLayout {
                spacing: 12
                AppIcon { name: "feedback"; color: "#25a244" }
                Text {
                    text: support.text
                    color: AppTheme.text
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }
        }

        TermsAndPrivacy {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
        }
    }
}
