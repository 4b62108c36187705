import QtQuick
import QtQuick.Controls
import Studyquill

// The notice at the bottom of the window, above any open dialog. Its place and width come from
// SnackBar; it takes neither focus nor clicks from what is behind it.
Popup {
    id: popup

    required property real windowWidth
    required property real windowHeight

    x: SnackBar.leftFor(windowWidth, Navigator.sideBarPage)
    y: windowHeight - height - 8
    width: SnackBar.widthFor(windowWidth, Navigator.sideBarPage)
    z: 1000
    padding: 0
    modal: false
    focus: false
    closePolicy: Popup.NoAutoClose
    visible: SnackBar.shown
    background: null

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 } }

    contentItem: SnackBarCard {}
}
