import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The inside of the deletion dialog: the warning, the hidden password field (it has the
// keyboard when the dialog opens; Enter confirms) and the "Delete Account" button.
ColumnLayout {
    id: form

    required property SettingsActions actions

    spacing: AppTheme.space3_5

    // The password never outlives the dialog: reopened, Enter must not delete with an old one.
    Connections {
        target: form.actions
        function onDeleteDialogOpenChanged() {
            password.clear()
            toggle.revealed = false
        }
    }

    Label {
        text: "This action will permanently delete all account details"
        color: AppTheme.error
        font.pixelSize: AppTheme.fontLarge
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    // The toggle sits beside the field, not in it: a reader shows nothing inside a field.
    Item {
        Layout.fillWidth: true
        implicitHeight: password.implicitHeight
        TextField {
            id: password
            objectName: "deletePassword"
            focus: true
            placeholderText: "Enter Store Password"
            echoMode: toggle.revealed ? TextInput.Normal : TextInput.Password
            color: AppTheme.text
            placeholderTextColor: AppTheme.mutedText
            rightPadding: toggle.width
            FieldAccess.name: "Enter Store Password"
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
            onAccepted: form.actions.deleteAccount(text)
        }
        PasswordToggle {
            id: toggle
            objectName: "deletePasswordToggle"
            fieldName: "password"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    PrimaryButton {
        objectName: "confirmDeleteButton"
        text: "Delete Account"
        fill: AppTheme.errorFill
        Layout.fillWidth: true
        onClicked: form.actions.deleteAccount(password.text)
    }
}
