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
    padding: AppTheme.space2_5
    Accessible.name: text
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: 16
        color: AppTheme.card
        border.width: 1
        border.color: AppTheme.controlBorder
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppTheme.stateLayer
            opacity: tile.down ? 0.1 : 0
        }
        FocusRing { shown: tile.visualFocus; controlRadius: 16 }
    }
    contentItem: ColumnLayout {
        spacing: AppTheme.space2
        Item {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 40
            implicitHeight: 40
            AppIcon {
                anchors.centerIn: parent
                visible: tile.iconName.length > 0
                name: tile.iconName
                size: 32
                color: AppTheme.icon
            }
            Image {
                anchors.fill: parent
                visible: tile.iconName.length === 0
                source: tile.image
                sourceSize.width: 80
                sourceSize.height: 80
            }
        }
        Label {
            text: tile.text
            color: AppTheme.text
            font.pixelSize: AppTheme.fontBody
            font.weight: Font.Medium
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
    }
}
