pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Studyquill

// One session's score card: how long ago, Share, the subjects' chips and the total badge.
// Tapping it opens the review (a placeholder gives its notice).
// A history scrolls hundreds of these through a few reused delegates, so the card is plain
// items placed by hand: no layouts to settle, and a chip per subject kept when the next
// session has as many subjects.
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
    implicitHeight: Math.max(details.height, badge.height) + 2 * AppTheme.space3
    Accessible.name: "Score " + card.badgeText + ", " + card.chips.join(", ") + ", " + card.timeAgo
    onClicked: card.list.open(card.index)

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: card.down ? AppTheme.rowPressed : card.hovered ? AppTheme.rowHovered : AppTheme.transparent
        FocusRing { shown: card.visualFocus; controlRadius: 8 }
    }

    Column {
        id: details
        x: AppTheme.space3
        y: AppTheme.space3
        width: badge.x - AppTheme.space3 - x
        spacing: AppTheme.space2

        Item {
            width: details.width
            height: Math.max(when.implicitHeight, shareButton.implicitHeight)
            Text {
                id: when
                anchors.left: parent.left
                anchors.right: shareButton.left
                // Rounded as a layout rounds it, so the line sits where it always did.
                y: Math.ceil((parent.height - implicitHeight) / 2)
                text: card.timeAgo
                textFormat: Text.PlainText
                color: AppTheme.mutedText
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontSmall
            }
            Button {
                id: shareButton
                objectName: "shareScore"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "Share"
                flat: true
                Accessible.name: "Share score " + card.badgeText
                onClicked: card.list.share(card.index)
                // The style's look, without its icon label and ripple made for every card.
                contentItem: Row {
                    spacing: shareButton.spacing
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 24
                        height: 24
                        sourceSize.width: 24
                        sourceSize.height: 24
                        source: Icons.source("share", AppTheme.accent)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: shareButton.text
                        textFormat: Text.PlainText
                        font: shareButton.font
                        color: shareButton.Material.foreground
                    }
                }
                background: Rectangle {
                    implicitWidth: 64
                    implicitHeight: shareButton.Material.buttonHeight
                    y: shareButton.topInset
                    height: shareButton.height - shareButton.topInset - shareButton.bottomInset
                    radius: 2
                    color: shareButton.down || shareButton.hovered ? shareButton.Material.rippleColor
                                                                   : AppTheme.transparent
                }
                FocusRing { shown: shareButton.visualFocus; controlRadius: 4 }
            }
        }
        Text {
            visible: card.titleLine.length > 0
            width: details.width
            text: card.titleLine
            textFormat: Text.PlainText
            color: AppTheme.text
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontBody
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
        Flow {
            width: details.width
            spacing: AppTheme.space1_5
            Repeater {
                // By count: a reused card keeps its chips and only their texts change.
                model: card.chips.length
                Rectangle {
                    id: chip
                    required property int index
                    width: chipText.implicitWidth + 2 * AppTheme.space2_5
                    height: chipText.implicitHeight + 2 * AppTheme.space1
                    radius: height / 2
                    color: AppTheme.dark ? "#1b5e20" : "#2e7d32"
                    Text {
                        id: chipText
                        x: AppTheme.space2_5
                        y: AppTheme.space1
                        text: card.chips[chip.index] ?? ""
                        textFormat: Text.PlainText
                        color: "#ffffff"
                        font.family: AppTheme.fontFamily
                        font.pixelSize: AppTheme.fontSmall
                    }
                }
            }
        }
    }

    Rectangle {
        id: badge
        // One width for the usual badges, so that the cards' Share buttons line up.
        width: Math.max(badgeLabel.implicitWidth + 2 * AppTheme.space3, 92)
        height: badgeLabel.implicitHeight + 2 * AppTheme.space1_5
        x: card.width - AppTheme.space3 - width
        anchors.verticalCenter: parent.verticalCenter
        radius: height / 2
        color: card.badgeColor
        Text {
            id: badgeLabel
            objectName: "scoreBadge"
            anchors.centerIn: parent
            text: card.badgeText
            textFormat: Text.PlainText
            color: card.badgeTextColor
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontBody
            font.weight: Font.DemiBold
        }
    }
}
