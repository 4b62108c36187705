pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// "Last Month Winners": a trophy and one label per winner, "John Doe" while none is known.
Rectangle {
    id: card

    required property var winners

    objectName: "lastWinner"
    implicitHeight: content.implicitHeight + 2 * AppTheme.space4
    radius: 12
    color: AppTheme.leaderboardHeader

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: AppTheme.space4
        spacing: AppTheme.space2
        RowLayout {
            spacing: AppTheme.space2
            AppIcon { name: "trophy"; color: AppTheme.trophy }
            Label {
                text: "Last Month Winners"
                color: AppTheme.textOnBrand
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.DemiBold
            }
        }
        Flow {
            spacing: AppTheme.space2
            Layout.fillWidth: true
            Repeater {
                model: card.winners.length > 0 ? card.winners : ["John Doe"]
                delegate: Label {
                    required property string modelData
                    text: modelData
                    color: AppTheme.rankingInk
                    font.pixelSize: AppTheme.fontSmall
                    font.weight: Font.DemiBold
                    leftPadding: AppTheme.space3
                    rightPadding: AppTheme.space3
                    topPadding: AppTheme.space1
                    bottomPadding: AppTheme.space1
                    background: Rectangle { radius: height / 2; color: AppTheme.challengeBadgeEdge }
                }
            }
        }
    }
}
