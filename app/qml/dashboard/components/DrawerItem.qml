import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Studyquill

// A row of the side bar: a 20-point icon (or a small picture) and the label in 15 point.
// Built on the template rather than the style's delegate: the row draws its own background and
// content, so the style's version would only add bindings to every row of the first screen.
T.ItemDelegate {
    id: row

    property string iconName
    property url image
    // The route this row stands for; the row is marked while that route is shown.
    property string route

    highlighted: route.length > 0 && Navigator.location === route

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 46
    verticalPadding: 8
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
        // One picture for both kinds of row: an icon 20 points wide or a picture of 22.
        Item {
            implicitWidth: 22
            implicitHeight: 22
            Image {
                readonly property real side: row.iconName.length > 0 ? 20 : 22
                anchors.centerIn: parent
                width: side
                height: side
                sourceSize.width: 2 * side
                sourceSize.height: 2 * side
                fillMode: Image.PreserveAspectFit
                source: row.iconName.length > 0 ? Icons.source(row.iconName, AppTheme.icon)
                                                : row.image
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
