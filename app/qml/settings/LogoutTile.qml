import QtQuick
import Studyquill

// "Logout" with a logout button: signs out and goes back to the dashboard.
SettingsRow {
    id: tile

    required property SettingsActions actions

    text: "Logout"
    IconButton {
        objectName: "logoutButton"
        label: "Logout"
        iconName: "logout"
        iconColor: AppTheme.icon
        onClicked: tile.actions.logout()
    }
}
