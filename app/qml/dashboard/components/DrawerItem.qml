import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// A row of the side bar: a 20-point icon (or a small picture) and the label in 15 point.
ItemDelegate {
    id: row

    property string iconName
    property url image
    // The route this row stands for; the row is marked while that route is shown.
    property string route

    highlighted: route.length > 0 && Navigator.location === route

    implicitHeight: 46
    focusPolicy: Qt.StrongFocus
    leftPadding: AppTheme.space3_5
    rightPadding: AppTheme.space3_5
    Accessible.name: text
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Rectangle {
        radius: 10
        color: row.highlighted ? AppTheme.rowSelected
             : row.down ? AppTheme.rowPressed
             : row.hovered ? AppTheme.rowHovered
             : AppTheme.transparent
        // The current row's marker: a bar at the start, visible against the side bar.
        Rectangle {
            visible: row.highlighted
            width: 4
            height: parent.height - 2 * AppTheme.space2_5
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            radius: 2
            color: AppTheme.currentRowMarker
        }
        FocusRing { shown: row.visualFocus }
    }
    contentItem: RowLayout {
        spacing: AppTheme.space3_5
        Item {
            implicitWidth: 22
            implicitHeight: 22
            AppIcon {
                anchors.centerIn: parent
                visible: row.iconName.length > 0
                name: row.iconName
                size: 20
                color: AppTheme.icon
            }
            Image {
                anchors.centerIn: parent
                visible: row.iconName.length === 0
                source: row.image
                width: 22
                height: 22
                sourceSize.width: 44
                sourceSize.height: 44
            }
        }
        Label {
            text: row.text
            color: AppTheme.text
            font.pixelSize: AppTheme.fontLabel
            font.weight: row.highlighted ? Font.DemiBold : Font.Normal
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
    }
}
