import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// A 180 × 180 card: an icon, a value (16 point, bold) and a caption (14 point).
AbstractButton {
    id: card

    property string iconName
    property color iconColor: AppTheme.text
    property string value
    property string caption

    implicitWidth: 180
    implicitHeight: 180
    focusPolicy: Qt.StrongFocus
    padding: 16
    Accessible.name: caption + ": " + value

    background: Rectangle {
        radius: 16
        color: AppTheme.card
        border.width: card.visualFocus ? 2 : 1
        border.color: card.visualFocus ? "#185016" : AppTheme.divider
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppTheme.dark ? "#ffffff" : "#185016"
            opacity: card.down ? 0.1 : card.hovered ? 0.04 : 0
        }
    }
    contentItem: ColumnLayout {
        spacing: 10
        Item { Layout.fillHeight: true }
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 52
            implicitHeight: 52
            radius: 26
            color: Qt.rgba(card.iconColor.r, card.iconColor.g, card.iconColor.b, 0.14)
            AppIcon {
                anchors.centerIn: parent
                name: card.iconName
                color: card.iconColor
                size: 28
            }
        }
        Text {
            text: card.value
            color: AppTheme.text
            font.family: AppTheme.fontFamily
            font.pixelSize: 16
            font.weight: Font.Bold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Text {
            text: card.caption
            color: AppTheme.mutedText
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Item { Layout.fillHeight: true }
    }
}
