import QtQuick
import QtQuick.Controls
import Studyquill

// A pressable piece of text that opens a page or a route.
AbstractButton {
    id: link

    property color color: AppTheme.link
    property int pixelSize: AppTheme.fontSmall
    property bool bold: false

    focusPolicy: Qt.StrongFocus
    padding: AppTheme.space0_5
    Accessible.name: text
    Accessible.role: Accessible.Link
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    contentItem: Label {
        text: link.text
        color: link.color
        font.pixelSize: link.pixelSize
        font.weight: link.bold ? Font.DemiBold : Font.Normal
        font.underline: link.hovered || link.visualFocus
    }
}
