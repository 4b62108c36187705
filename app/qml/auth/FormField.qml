import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// A labelled text field of a form with the message of its failing rule under it. Every change
// is handed to the form as typed (which clears the field's error); Enter submits the form.
ColumnLayout {
    id: field

    required property AuthForm form
    required property string name
    property string label
    property bool hidden: false
    property bool conflict: false
    property bool initialFocus: false
    property int inputHints: Qt.ImhNone
    readonly property string error: form.errors[name] ?? ""
    property alias text: input.text

    function focusInput() { input.forceActiveFocus(); }

    Component.onCompleted: {
        const carried = form.initialValue(name);
        if (carried.length > 0)
            input.text = carried;
    }

    spacing: AppTheme.space1_5
    Layout.fillWidth: true

    Label {
        text: field.label
        color: AppTheme.text
        font.pixelSize: AppTheme.fontBody
        font.weight: Font.Medium
    }
    // The toggle sits beside the field, not in it: a reader shows nothing inside a field.
    Item {
        Layout.fillWidth: true
        implicitHeight: 50
        TextField {
            id: input
            objectName: field.name
            focus: field.initialFocus
            anchors.fill: parent
            leftPadding: AppTheme.space3_5
            rightPadding: field.hidden ? toggle.width + AppTheme.space2 : AppTheme.space3_5
            color: AppTheme.text
            font.pixelSize: AppTheme.fontLabel
            echoMode: field.hidden && !toggle.revealed ? TextInput.Password : TextInput.Normal
            inputMethodHints: field.inputHints
            selectByMouse: true
            FieldAccess.name: field.label
            background: Rectangle {
                radius: 10
                color: AppTheme.card
                border.width: field.conflict ? 2 : input.activeFocus ? 2 : 1
                border.color: field.conflict || field.error.length > 0 ? AppTheme.danger
                            : input.activeFocus ? AppTheme.accent
                            : AppTheme.controlBorder
            }
            onTextChanged: field.form.setValue(field.name, text)
            onAccepted: field.form.submit()
        }
        PasswordToggle {
            id: toggle
            objectName: field.name + "Toggle"
            visible: field.hidden
            fieldName: field.label
            anchors.right: parent.right
            anchors.rightMargin: AppTheme.space1
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    Label {
        objectName: field.name + "Error"
        visible: field.error.length > 0
        text: field.error
        color: AppTheme.error
        font.pixelSize: AppTheme.fontCaption
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
}
