import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// A tile of the statistics: a green icon and a label; it opens its chart.
AbstractButton {
    id: tile

    property string iconName

    focusPolicy: Qt.StrongFocus
    padding: AppTheme.space2
    Accessible.role: Accessible.Button
    Accessible.name: text

    background: Rectangle {
        radius: 12
        color: AppTheme.card
        border.width: 1
        border.color: AppTheme.cardBorder
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppTheme.stateLayer
            opacity: tile.down ? 0.12 : tile.hovered ? 0.06 : 0
        }
        FocusRing { shown: tile.visualFocus; controlRadius: 12 }
    }
    contentItem: ColumnLayout {
        spacing: AppTheme.space1_5
        AppIcon {
            name: tile.iconName
            color: "#4caf50"
            size: 32
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            text: tile.text
            color: AppTheme.text
            font.pixelSize: AppTheme.fontBody
            font.weight: Font.Medium
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }
}
