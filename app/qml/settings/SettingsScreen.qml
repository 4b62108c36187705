import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// "/settings": the account, the version and the account actions.
Rectangle {
    id: screen

    readonly property bool wide: width >= Constants.wideLayoutWidth
    readonly property var account: ShellActions.account

    objectName: "settings"
    color: AppTheme.page

    SettingsActions { id: actions }

    Rectangle {
        id: appBar
        width: parent.width
        height: 64
        color: AppTheme.dark ? AppTheme.sideBar : "#185016"
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: screen.wide ? 32 : 8
            anchors.rightMargin: 16
            spacing: 8
            IconButton {
                objectName: "settingsBack"
                visible: !screen.wide
                label: "Back"
                iconName: "arrow_back"
                iconColor: "#ffffff"
                onClicked: Navigator.go("/")
            }
            Text {
                text: "Settings"
                color: "#ffffff"
                font.family: AppTheme.fontFamily
                font.pixelSize: 18
                font.weight: Font.DemiBold
                Layout.fillWidth: true
            }
            ThemeButton {
                fill: AppTheme.dark ? "#2e2e2e" : "#2b6a28"
                iconColor: AppTheme.dark ? "#ffffff" : "#ffe082"
            }
        }
    }

    Flickable {
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentHeight: list.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: list
            x: screen.wide ? 32 : 16
            y: 16
            width: Math.min(720, screen.width - 2 * x)
            spacing: 0

            SettingsRow { objectName: "userIdRow"; text: "User ID: " + (screen.account.id ?? "") }
            SettingsRow { objectName: "nameRow"; text: "Name: " + (screen.account.name ?? "") }
            SettingsRow {
                objectName: "usernameRow"
                text: "Username: " + (screen.account.username ?? "")
            }
            SettingsRow { objectName: "emailRow"; text: screen.account.email ?? "" }
            SettingsRow { objectName: "versionRow"; text: "Version " + Constants.appVersion }

            LogoutTile { actions: actions }
            ResetPasswordTile {}

            SettingsRow {
                text: "Reset Local Database"
                IconButton {
                    objectName: "resetButton"
                    label: "Reset Local Database"
                    iconName: "restore"
                    iconColor: "#c62828"
                    fill: AppTheme.errorPale
                    onClicked: actions.resetLocalData()
                }
            }
            SettingsRow {
                text: "Delete Account"
                IconButton {
                    objectName: "deleteButton"
                    label: "Delete Account"
                    iconName: "delete"
                    iconColor: "#c62828"
                    fill: AppTheme.errorPale
                    onClicked: actions.askToDelete()
                }
            }

            TermsAndPrivacy {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 32
            }
        }
    }

    DeleteAccountDialog { actions: actions }
}
