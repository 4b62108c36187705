import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The deletion dialog: a warning, the account's password and the "Delete Account" button.
Popup {
    id: dialog

    required property SettingsActions actions

    objectName: "deleteAccountDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 300
    modal: true
    padding: 20
    visible: actions.deleteDialogOpen
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: actions.dialogClosed()
    onOpened: password.forceActiveFocus()

    Overlay.modal: Rectangle { color: "#8a000000" }
    background: Rectangle { radius: 14; color: AppTheme.card }

    contentItem: ColumnLayout {
        spacing: 14
        Text {
            text: "This action will permanently delete all account details"
            color: AppTheme.error
            font.family: AppTheme.fontFamily
            font.pixelSize: 16
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        TextField {
            id: password
            objectName: "deletePassword"
            placeholderText: "Enter Store Password"
            echoMode: TextInput.Password
            color: AppTheme.text
            font.family: AppTheme.fontFamily
            Accessible.name: "Enter Store Password"
            Layout.fillWidth: true
            onAccepted: dialog.actions.deleteAccount(text)
        }
        PrimaryButton {
            objectName: "confirmDeleteButton"
            text: "Delete Account"
            fill: AppTheme.errorStrong
            Layout.fillWidth: true
            onClicked: dialog.actions.deleteAccount(password.text)
        }
    }
}
