import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// A square tile of the mobile dashboard: a picture or an icon above a label.
AbstractButton {
    id: tile

    property string iconName
    property url image

    implicitHeight: 104
    focusPolicy: Qt.StrongFocus
    padding: 10
    Accessible.name: text

    background: Rectangle {
        radius: 16
        color: AppTheme.card
        border.width: tile.visualFocus ? 2 : 1
        border.color: tile.visualFocus ? "#185016" : AppTheme.divider
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppTheme.dark ? "#ffffff" : "#185016"
            opacity: tile.down ? 0.1 : 0
        }
    }
    contentItem: ColumnLayout {
        spacing: 8
        Item {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 40
            implicitHeight: 40
            AppIcon {
                anchors.centerIn: parent
                visible: tile.iconName.length > 0
                name: tile.iconName
                size: 32
                color: AppTheme.drawerIcon
            }
            Image {
                anchors.fill: parent
                visible: tile.iconName.length === 0
                source: tile.image
                sourceSize.width: 80
                sourceSize.height: 80
            }
        }
        Text {
            text: tile.text
            color: AppTheme.text
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
            font.weight: Font.Medium
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
    }
}
