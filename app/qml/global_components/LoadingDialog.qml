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
    width: Math.min(360, parent ? parent.width - 2 * AppTheme.space6 : 360)
    modal: true
    closePolicy: Popup.NoAutoClose
    visible: Navigator.loadingOpen
    padding: AppTheme.space6
    // Screen readers announce the dialog by the name of the item it is shown in.
    onAboutToShow: AccessibleNames.set(contentItem.parent, Navigator.loadingText)
    Component.onCompleted: AccessibleNames.set(contentItem.parent, Navigator.loadingText)

    Overlay.modal: Rectangle { color: AppTheme.scrim }

    background: Rectangle {
        radius: 14
        color: AppTheme.card
    }
    contentItem: RowLayout {
        spacing: AppTheme.space5
        BusyIndicator {
            running: dialog.visible
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
        }
        Label {
            objectName: "loadingText"
            text: Navigator.loadingText
            color: AppTheme.text
            font.pixelSize: AppTheme.fontLarge
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            maximumLineCount: 3
            Layout.fillWidth: true
        }
    }
}
