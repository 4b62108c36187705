import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// A labelled field of the forum's forms with the message of its failing rule under it: one line
// for a title, up to ten visible lines for a body. What is typed goes to the form as typed.
ColumnLayout {
    id: field

    // A PostForm or a CommentForm.
    required property var form
    required property string name
    required property string label
    property int lines: 1
    readonly property string error: form.errors[name] ?? ""

    spacing: AppTheme.space1_5
    Layout.fillWidth: true

    // Once the form holds the record handed over by the route.
    Component.onCompleted: input.text = form.value(name)

    Label {
        text: field.label
        color: AppTheme.text
        font.pixelSize: AppTheme.fontBody
        font.weight: Font.Medium
    }
    ScrollView {
        Layout.fillWidth: true
        Layout.preferredHeight: field.lines === 1 ? 50
                                : field.lines * input.font.pixelSize * 1.45 + input.topPadding + input.bottomPadding
        ScrollBar.vertical: ScrollBar { Accessible.name: "Scroll " + field.label }
        // The text wraps, so nothing scrolls sideways.
        ScrollBar.horizontal: ScrollBar {
            policy: ScrollBar.AlwaysOff
            Accessible.name: "Scroll " + field.label + " sideways"
        }
        TextArea {
            id: input
            objectName: field.name
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            color: AppTheme.text
            font.pixelSize: AppTheme.fontLabel
            leftPadding: AppTheme.space3_5
            rightPadding: AppTheme.space3_5
            topPadding: field.lines === 1 ? AppTheme.space3_5 : AppTheme.space3
            selectByMouse: true
            Accessible.name: field.label
            Keys.onReturnPressed: (event) => { event.accepted = field.lines === 1 }
            Keys.onEnterPressed: (event) => { event.accepted = field.lines === 1 }
            onTextChanged: field.form.setValue(field.name, text)
            background: Rectangle {
                radius: 10
                color: AppTheme.card
                border.width: input.activeFocus || field.error.length > 0 ? 2 : 1
                border.color: field.error.length > 0 ? AppTheme.danger
                            : input.activeFocus ? AppTheme.accent : AppTheme.controlBorder
            }
        }
    }
    Label {
        objectName: field.name + "Error"
        visible: field.error.length > 0
        text: field.error
        color: AppTheme.error
        font.pixelSize: AppTheme.fontSmall
    }
}
