import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// A 180 × 180 card: an icon, a value (16 point, bold) and a caption (14 point). Read as its
// caption and value; a button only when `pressable` (the support card).
Pressable {
    id: card

    property string iconName
    property color iconColor: AppTheme.text
    property string value
    property string caption

    pressable: false
    implicitWidth: 180
    implicitHeight: 180
    Accessible.name: caption + ": " + value

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: AppTheme.card
        border.width: 1
        border.color: AppTheme.controlBorder
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppTheme.stateLayer
            opacity: card.down ? 0.1 : card.hovered ? 0.04 : 0
        }
    }
    FocusRing { shown: card.visualFocus; controlRadius: 16 }
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: AppTheme.space3
        spacing: AppTheme.space2
        Item { Layout.fillHeight: true }
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 44
            implicitHeight: 44
            radius: 22
            color: Qt.rgba(card.iconColor.r, card.iconColor.g, card.iconColor.b, 0.14)
            AppIcon {
                anchors.centerIn: parent
                name: card.iconName
                color: card.iconColor
                size: 24
            }
        }
        Label {
            text: card.value
            color: AppTheme.text
            font.pixelSize: AppTheme.fontLarge
            font.weight: Font.Bold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Accessible.ignored: true
        }
        Label {
            text: card.caption
            color: AppTheme.mutedText
            font.pixelSize: AppTheme.fontBody
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Accessible.ignored: true
        }
        Item { Layout.fillHeight: true }
    }
}
