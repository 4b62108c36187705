import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// A rounded badge on the game's top row: an icon and a short text.
Label {
    id: badge

    property string iconName

    color: AppTheme.textOnBrand
    font.pixelSize: AppTheme.fontLabel
    font.weight: Font.DemiBold
    leftPadding: AppTheme.space3 + 22
    rightPadding: AppTheme.space3
    topPadding: AppTheme.space1_5
    bottomPadding: AppTheme.space1_5
    Accessible.name: text
    background: Rectangle {
        radius: height / 2
        color: AppTheme.challengeBadge
        border.color: AppTheme.challengeBadgeEdge
        AppIcon {
            name: badge.iconName
            color: AppTheme.textOnBrand
            size: 16
            x: AppTheme.space3
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
