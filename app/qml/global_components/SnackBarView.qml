import QtQuick
import QtQuick.Layouts
import Studyquill

// The notice at the bottom of the window. Its place and width come from SnackBar.
Item {
    id: bar

    required property real windowWidth

    objectName: "snackBar"
    x: SnackBar.leftFor(windowWidth)
    width: SnackBar.widthFor(windowWidth)
    height: card.implicitHeight + 16
    visible: opacity > 0
    opacity: SnackBar.shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 150 } }

    Rectangle {
        id: shadow
        anchors.fill: card
        anchors.topMargin: 5
        anchors.bottomMargin: -5
        radius: card.radius
        color: "#1a000000"
    }
    Rectangle {
        id: card
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.top: parent.top
        implicitHeight: row.implicitHeight + 32
        radius: 10
        color: SnackBar.success ? AppTheme.success : AppTheme.errorStrong

        RowLayout {
            id: row
            anchors.fill: parent
            anchors.margins: 16
            spacing: 12
            AppIcon {
                name: SnackBar.success ? "check_circle" : "error"
                color: AppTheme.primaryLight
                Layout.alignment: Qt.AlignTop
            }
            Text {
                objectName: "snackBarText"
                text: SnackBar.text
                color: AppTheme.primaryLight
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
    }
}
