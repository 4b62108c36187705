import QtQuick
import QtQuick.Templates as T
import Studyquill

// The ring around a control that has the keyboard focus, so that a whole session can be sat
// from the keyboard.
Rectangle {
    required property T.Control control
    property color ringColor: AppTheme.focusRing

    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: -2
    z: 10
    radius: 8
    visible: control.visualFocus
    color: AppTheme.transparent
    border.width: 2
    border.color: ringColor
}
