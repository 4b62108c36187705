import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// One session's score card: how long ago, Share, the subjects' chips and the total badge.
// Tapping it opens the review (a placeholder gives its notice).
Pressable {
    id: card

    required property ScoreSessionList list
    required property int index
    required property string timeAgo
    required property string badgeText
    required property color badgeColor
    required property color badgeTextColor
    required property string titleLine
    required property var chips

    objectName: "scoreCard"
    implicitHeight: body.implicitHeight + 2 * AppTheme.space3
    Accessible.name: "Score " + card.badgeText + ", " + card.chips.join(", ") + ", " + card.timeAgo
    onClicked: card.list.open(card.index)

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: card.down ? AppTheme.rowPressed : card.hovered ? AppTheme.rowHovered : AppTheme.transparent
        FocusRing { shown: card.visualFocus; controlRadius: 8 }
    }

    RowLayout {
        id: body
        x: AppTheme.space3
        y: AppTheme.space3
        width: card.width - 2 * AppTheme.space3
        spacing: AppTheme.space3

        ColumnLayout {
            Layout.fillWidth: true
            spacing: AppTheme.space2
            RowLayout {
                Layout.fillWidth: true
                Label {
                    text: card.timeAgo
                    color: AppTheme.mutedText
                    font.pixelSize: AppTheme.fontSmall
                    Layout.fillWidth: true
                }
                Button {
                    id: shareButton
                    objectName: "shareScore"
                    text: "Share"
                    flat: true
                    icon.source: Icons.source("share", AppTheme.accent)
                    icon.color: "transparent"
                    Accessible.name: "Share score " + card.badgeText
                    onClicked: card.list.share(card.index)
                    FocusRing { shown: shareButton.visualFocus; controlRadius: 4 }
                }
            }
            Label {
                visible: card.titleLine.length > 0
                text: card.titleLine
                color: AppTheme.text
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
                Layout.fillWidth: true
                wrapMode: Text.Wrap
            }
            Flow {
                Layout.fillWidth: true
                spacing: AppTheme.space1_5
                Repeater {
                    model: card.chips
                    Label {
                        required property string modelData
                        text: modelData
                        color: "#ffffff"
                        font.pixelSize: AppTheme.fontSmall
                        leftPadding: AppTheme.space2_5
                        rightPadding: AppTheme.space2_5
                        topPadding: AppTheme.space1
                        bottomPadding: AppTheme.space1
                        background: Rectangle {
                            radius: height / 2
                            color: AppTheme.dark ? "#1b5e20" : "#2e7d32"
                        }
                    }
                }
            }
        }
        Label {
            objectName: "scoreBadge"
            text: card.badgeText
            color: card.badgeTextColor
            font.pixelSize: AppTheme.fontBody
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignHCenter
            // One width for the usual badges, so that the cards' Share buttons line up.
            Layout.preferredWidth: Math.max(implicitWidth, 92)
            leftPadding: AppTheme.space3
            rightPadding: AppTheme.space3
            topPadding: AppTheme.space1_5
            bottomPadding: AppTheme.space1_5
            Layout.alignment: Qt.AlignVCenter
            background: Rectangle {
                radius: height / 2
                color: card.badgeColor
            }
        }
    }
}
