import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// One entry of the ranking: a trophy and a points label in the colour of its place.
Rectangle {
    id: row

    required property string name
    required property string pointsText
    required property color positionColor
    required property color inkColor
    required property int position

    implicitHeight: 52
    radius: 10
    color: AppTheme.card
    border.color: AppTheme.cardBorder
    Accessible.role: Accessible.StaticText
    Accessible.name: position + ". " + name + ", " + pointsText

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: AppTheme.space3
        anchors.rightMargin: AppTheme.space3
        spacing: AppTheme.space3
        Label {
            text: row.position
            color: AppTheme.mutedText
            font.pixelSize: AppTheme.fontSmall
            Layout.preferredWidth: 20
            Accessible.ignored: true
        }
        AppIcon {
            name: "trophy"
            color: row.positionColor
        }
        Label {
            text: row.name
            color: AppTheme.text
            font.pixelSize: AppTheme.fontBody
            elide: Text.ElideRight
            maximumLineCount: 1
            Layout.fillWidth: true
            Accessible.ignored: true
        }
        Label {
            text: row.pointsText
            color: row.inkColor
            font.pixelSize: AppTheme.fontSmall
            font.weight: Font.DemiBold
            leftPadding: AppTheme.space3
            rightPadding: AppTheme.space3
            topPadding: AppTheme.space1
            bottomPadding: AppTheme.space1
            Accessible.ignored: true
            background: Rectangle { radius: height / 2; color: row.positionColor }
        }
    }
}
