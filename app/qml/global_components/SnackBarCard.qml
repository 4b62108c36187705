import QtQuick
import QtQuick.Layouts
import Studyquill

// The card of the notice: a check or error icon and up to three lines of text in the
// primary-light colour, on green for success and the error colour otherwise, with a soft shadow.
Item {
    objectName: "snackBar"
    implicitHeight: card.implicitHeight + 8

    Rectangle {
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
