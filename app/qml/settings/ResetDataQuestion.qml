import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The inside of the reset question: what goes, that the account stays, Cancel and Reset. Cancel
// takes the keyboard each time the question opens, so a stray Enter keeps everything; Tab
// reaches "Reset"; Enter or Space presses the focused button.
ColumnLayout {
    id: question

    required property SettingsActions actions
    signal cancelled()

    spacing: AppTheme.space4
    Accessible.role: Accessible.Dialog
    Accessible.name: heading.text
    Accessible.description: body.text

    Connections {
        target: question.actions
        function onResetDialogOpenChanged() {
            if (question.actions.resetDialogOpen)
                cancel.forceActiveFocus();
        }
    }

    // A focused button that does not take Enter itself is pressed here.
    Keys.onReturnPressed: (event) => question.pressFocused(event)
    Keys.onEnterPressed: (event) => question.pressFocused(event)

    function pressFocused(event: var) {
        if (cancel.activeFocus)
            cancel.clicked();
        else if (confirm.activeFocus)
            confirm.clicked();
        else
            return;
        event.accepted = true;
    }

    Label {
        id: heading
        text: "Reset Local Database?"
        color: AppTheme.text
        font.pixelSize: AppTheme.fontTitle
        font.weight: Font.DemiBold
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    Label {
        id: body
        objectName: "resetDataMessage"
        text: "This removes the question banks you downloaded and the scores stored on this "
              + "computer, and signs you out. Your account and the scores kept online stay: "
              + "log in again to continue."
        color: AppTheme.text
        font.pixelSize: AppTheme.fontBody
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    RowLayout {
        spacing: AppTheme.space3
        Layout.fillWidth: true
        Layout.topMargin: AppTheme.space2
        PrimaryButton {
            id: cancel
            objectName: "cancelResetButton"
            text: "Cancel"
            fill: AppTheme.controlFill
            ink: AppTheme.text
            Layout.fillWidth: true
            KeyNavigation.tab: confirm
            onClicked: question.cancelled()
        }
        PrimaryButton {
            id: confirm
            objectName: "confirmResetButton"
            text: "Reset"
            fill: AppTheme.errorFill
            Layout.fillWidth: true
            KeyNavigation.tab: cancel
            onClicked: question.actions.resetLocalData()
        }
    }
}
