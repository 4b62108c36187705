import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// One tile of a track menu: an icon above its label.
AbstractButton {
    id: tile

    implicitHeight: 92
    focusPolicy: Qt.StrongFocus
    padding: AppTheme.space2
    Accessible.role: Accessible.Button
    Accessible.name: text

    background: Rectangle {
        radius: 12
        color: AppTheme.card
        border.width: tile.visualFocus ? 2 : 1
        border.color: tile.visualFocus ? AppTheme.focusRing : AppTheme.cardBorder
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppTheme.stateLayer
            opacity: tile.down ? 0.12 : tile.hovered ? 0.06 : 0
        }
    }
    contentItem: ColumnLayout {
        spacing: AppTheme.space1_5
        AppIcon {
            name: tile.icon.name
            color: AppTheme.icon
            size: 30
            Layout.alignment: Qt.AlignHCenter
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
