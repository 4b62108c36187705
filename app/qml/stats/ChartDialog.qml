import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// One chart in a dialog over a dimmed window: the chart, its title and "Close". A tap outside
// closes it too.
Popup {
    id: dialog

    property string title
    // The chart, filling the space above the title.
    default property alias content: holder.data

    objectName: "chartDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: parent ? parent.width - 20 : 400
    height: parent ? parent.height - 100 : 400
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: AppTheme.space3

    Overlay.modal: Rectangle { color: AppTheme.scrimStrong }
    background: Rectangle { radius: 14; color: AppTheme.card }

    Component.onCompleted: AccessibleNames.set(contentItem.parent, dialog.title)

    ColumnLayout {
        anchors.fill: parent
        spacing: AppTheme.space3
        Item {
            id: holder
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        Label {
            text: dialog.title
            color: AppTheme.text
            font.pixelSize: 14
            font.weight: Font.Bold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Button {
            id: closeButton
            objectName: "closeChart"
            Layout.alignment: Qt.AlignHCenter
            Accessible.name: "Close " + dialog.title
            onClicked: dialog.close()
            contentItem: Label {
                text: "Close"
                color: "#ffffff"
                font.pixelSize: AppTheme.fontBody
                horizontalAlignment: Text.AlignHCenter
            }
            background: Rectangle {
                implicitWidth: 110
                implicitHeight: 40
                radius: 8
                color: AppTheme.brand
                FocusRing { shown: closeButton.visualFocus }
            }
        }
    }
}
