import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The progress dialog: open while Navigator holds a "loading" dialog; a tap outside does not
// close it.
Popup {
    id: dialog

    objectName: "loadingDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(360, parent ? parent.width - 48 : 360)
    modal: true
    closePolicy: Popup.NoAutoClose
    visible: Navigator.loadingOpen
    padding: 24

    Overlay.modal: Rectangle { color: "#42000000" }

    background: Rectangle {
        radius: 14
        color: AppTheme.card
    }
    contentItem: RowLayout {
        spacing: 20
        BusyIndicator {
            running: dialog.visible
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
        }
        Text {
            objectName: "loadingText"
            text: Navigator.loadingText
            color: AppTheme.text
            font.family: AppTheme.fontFamily
            font.pixelSize: 16
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            maximumLineCount: 3
            Layout.fillWidth: true
        }
    }
}
