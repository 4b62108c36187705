import QtQuick
import Studyquill

// The one keyboard focus mark of the application: a 2-pixel ring 3 pixels outside the control,
// drawn against the ground around it (so it shows on filled buttons as on flat rows), shown
// while the control has the focus from the keyboard.
Rectangle {
    property bool shown: false
    objectName: "focusRing"
    property real controlRadius: 10
    // On brand-coloured bars the ring is drawn in AppTheme.focusRingOnBrand.
    property color ringColor: AppTheme.focusRing

    anchors.fill: parent
    anchors.margins: -3
    radius: controlRadius + 3
    color: AppTheme.transparent
    border.width: 2
    border.color: ringColor
    visible: shown
}
