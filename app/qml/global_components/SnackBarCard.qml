import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The card of the notice: a check or error icon and up to three lines of white text, on green
// for success and the error colour otherwise, with a soft shadow 5 below. The card spans its
// container exactly; the container itself is transparent.
Item {
    objectName: "snackBar"
    implicitHeight: card.implicitHeight + AppTheme.space2

    Rectangle {
        anchors.fill: card
        anchors.topMargin: 5
        anchors.bottomMargin: -5
        radius: card.radius
        color: AppTheme.shadow
    }
    Rectangle {
        id: card
        objectName: "snackBarCard"
        width: parent.width
        implicitHeight: row.implicitHeight + 2 * AppTheme.space4
        radius: 10
        color: SnackBar.success ? AppTheme.success : AppTheme.errorFill

        RowLayout {
            id: row
            anchors.fill: parent
            anchors.margins: AppTheme.space4
            spacing: AppTheme.space3
            AppIcon {
                name: SnackBar.success ? "check_circle" : "error"
                color: AppTheme.textOnBrand
                Layout.alignment: Qt.AlignTop
            }
            Label {
                objectName: "snackBarText"
                text: SnackBar.text
                color: AppTheme.textOnBrand
                font.pixelSize: AppTheme.fontBody
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
    }
}
