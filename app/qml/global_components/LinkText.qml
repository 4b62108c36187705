import QtQuick
import QtQuick.Controls
import Studyquill

// A pressable piece of text that opens a page or a route; read as a link.
Pressable {
    id: link

    property string text
    property color color: AppTheme.link
    property int pixelSize: AppTheme.fontSmall
    property bool bold: false

    accessibleRole: Accessible.Link
    Accessible.name: text
    implicitWidth: label.implicitWidth + 2 * AppTheme.space0_5
    implicitHeight: label.implicitHeight + 2 * AppTheme.space0_5

    Label {
        id: label
        anchors.centerIn: parent
        text: link.text
        color: link.color
        font.pixelSize: link.pixelSize
        font.weight: link.bold ? Font.DemiBold : Font.Normal
        font.underline: link.hovered || link.visualFocus
        Accessible.ignored: true
    }
    FocusRing { shown: link.visualFocus; controlRadius: 4 }
}
