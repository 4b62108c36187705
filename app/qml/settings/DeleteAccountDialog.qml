import QtQuick
import QtQuick.Controls
import Studyquill

// The deletion dialog, 300 wide over a black barrier at 54 %, open while Navigator holds it.
Popup {
    id: dialog

    required property SettingsActions actions

    objectName: "deleteAccountDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 300
    modal: true
    focus: true
    padding: AppTheme.space5
    visible: actions.deleteDialogOpen
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: actions.dialogClosed()
    // Screen readers announce the dialog by the name of the item it is shown in.
    Component.onCompleted: AccessibleNames.set(contentItem.parent, "Delete Account")

    Overlay.modal: Rectangle { color: AppTheme.scrimStrong }
    background: Rectangle { radius: 14; color: AppTheme.card }

    contentItem: DeleteAccountForm { actions: dialog.actions }
}
