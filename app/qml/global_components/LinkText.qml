import QtQuick
import QtQuick.Controls
import Studyquill

// A pressable piece of text that opens a page or a route.
AbstractButton {
    id: link

    property color color: AppTheme.dark ? "#a5d6a7" : "#185016"
    property int pixelSize: 13
    property bool bold: false

    focusPolicy: Qt.StrongFocus
    padding: 2
    Accessible.name: text
    Accessible.role: Accessible.Link
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    contentItem: Text {
        text: link.text
        color: link.color
        font.family: AppTheme.fontFamily
        font.pixelSize: link.pixelSize
        font.weight: link.bold ? Font.DemiBold : Font.Normal
        font.underline: link.hovered || link.visualFocus
    }
}
