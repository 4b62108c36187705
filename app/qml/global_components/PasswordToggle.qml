import QtQuick
import Studyquill

// The eye at the end of a password field that shows or hides what was typed. `fieldName` names
// the field, so that two toggles on one form are told apart.
IconButton {
    property bool revealed: false
    required property string fieldName

    label: (revealed ? "Hide " : "Show ") + fieldName
    iconName: revealed ? "visibility_off" : "visibility"
    iconColor: AppTheme.mutedText
    iconSize: 18
    padding: AppTheme.space2
    focusPolicy: Qt.TabFocus
    onClicked: revealed = !revealed
}
