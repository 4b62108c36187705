import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The notice at the bottom of the window, above any open dialog. Its place and width come from
// SnackBar; it takes neither focus nor clicks from what is behind it.
Popup {
    id: popup

    required property real windowWidth
    required property real windowHeight

    x: SnackBar.leftFor(windowWidth)
    y: windowHeight - height - 8
    width: SnackBar.widthFor(windowWidth)
    z: 1000
    padding: 0
    modal: false
    focus: false
    closePolicy: Popup.NoAutoClose
    visible: SnackBar.shown
    background: null

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 } }

    contentItem: Item {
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
}
