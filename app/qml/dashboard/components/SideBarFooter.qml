import QtQuick
import QtQuick.Layouts
import Studyquill

// The foot of the side bar: the account and theme buttons over the terms and privacy links.
ColumnLayout {
    spacing: AppTheme.space1

    RowLayout {
        spacing: AppTheme.space3
        Layout.topMargin: AppTheme.space3
        Layout.bottomMargin: AppTheme.space2
        IconButton {
            objectName: "accountButton"
            label: ShellActions.signedIn ? "Log out of your account" : "Log in to your account"
            iconName: ShellActions.signedIn ? "logout" : "login"
            iconColor: AppTheme.textOnBrand
            iconSize: 18
            fill: ShellActions.signedIn ? AppTheme.danger : AppTheme.signInFill
            onClicked: ShellActions.accountButton()
        }
        ThemeButton {}
    }

    TermsAndPrivacy {
        Layout.alignment: Qt.AlignHCenter
    }
}
