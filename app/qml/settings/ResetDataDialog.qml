import QtQuick
import QtQuick.Controls
import Studyquill

// The question before the local data is emptied, open while Navigator holds it; Escape or a
// click outside closes it and keeps everything.
Popup {
    id: dialog

    required property SettingsActions actions

    objectName: "resetDataDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(400, parent ? parent.width - 2 * AppTheme.space6 : 400)
    modal: true
    focus: true
    padding: AppTheme.space6
    visible: actions.resetDialogOpen
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: actions.resetDialogClosed()

    Overlay.modal: Rectangle { color: AppTheme.scrimStrong }
    background: Rectangle { radius: 14; color: AppTheme.card }

    contentItem: ResetDataQuestion {
        actions: dialog.actions
        onCancelled: dialog.close()
    }
}
