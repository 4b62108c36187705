import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// "/settings": the account, the version and the account actions.
Rectangle {
    id: screen

    readonly property bool wide: Constants.isWide(width)
    readonly property var account: ShellActions.account

    objectName: "settings"
    color: AppTheme.page

    SettingsActions { id: actions }

    Rectangle {
        id: appBar
        width: parent.width
        height: 64
        color: AppTheme.appBar
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: screen.wide ? AppTheme.space8 : AppTheme.space2
            anchors.rightMargin: AppTheme.space4
            spacing: AppTheme.space2
            IconButton {
                objectName: "settingsBack"
                visible: !screen.wide
                label: "Back"
                iconName: "arrow_back"
                iconColor: AppTheme.textOnBrand
                onClicked: Navigator.go("/")
                ringColor: AppTheme.focusRingOnBrand
            }
            Label {
                text: "Settings"
                color: AppTheme.textOnBrand
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.DemiBold
                Layout.fillWidth: true
            }
            ThemeButton {
                place: "settings"
                fill: AppTheme.themeButtonFillOnBar
                iconColor: AppTheme.themeButtonIconOnBar
            }
        }
    }

    Flickable {
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentHeight: list.implicitHeight + AppTheme.space12
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { Accessible.name: "Scroll the settings" }

        ColumnLayout {
            id: list
            x: screen.wide ? AppTheme.space8 : AppTheme.space4
            y: AppTheme.space4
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
            // For candidates with accommodations: lengthens the computer-based test.
            SettingsRow {
                text: "Extra time in tests"
                Dropdown {
                    objectName: "extraTimeBox"
                    hint: "Off"
                    label: "Extra time in tests"
                    model: SettingProvider.extraTimeChoices
                    currentIndex: SettingProvider.extraTimeIndex
                    onActivated: index => SettingProvider.extraTimeIndex = index
                }
            }

            LogoutTile { actions: actions }
            ResetPasswordTile {}

            SettingsRow {
                text: "Reset Local Database"
                IconButton {
                    objectName: "resetButton"
                    label: "Reset the local database"
                    iconName: "restore"
                    iconColor: AppTheme.errorIcon
                    fill: AppTheme.errorPale
                    onClicked: actions.askToReset()
                }
            }
            SettingsRow {
                text: "Delete Account"
                IconButton {
                    objectName: "deleteButton"
                    label: "Delete my account"
                    iconName: "delete"
                    iconColor: AppTheme.errorIcon
                    fill: AppTheme.errorPale
                    onClicked: actions.askToDelete()
                }
            }

            TermsAndPrivacy {
                place: "settings"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: AppTheme.space8
            }
        }
    }

    ResetDataDialog { actions: actions }
    DeleteAccountDialog { actions: actions }
}
