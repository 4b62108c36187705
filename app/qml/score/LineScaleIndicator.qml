pragma ComponentBehavior: Bound

import QtQuick
import Studyquill

// Five bars that grow and shrink in turn while something loads.
Row {
    id: indicator

    property color color: AppTheme.dark ? "#ffffff" : AppTheme.brand

    spacing: 4
    Accessible.role: Accessible.Animation
    Accessible.name: "Loading"

    Repeater {
        model: 5
        Rectangle {
            id: bar
            required property int index
            width: 4
            height: 36
            radius: 2
            color: indicator.color
            anchors.verticalCenter: parent.verticalCenter
            transform: Scale {
                id: scale
                origin.y: bar.height / 2
                yScale: 0.4
            }
            SequentialAnimation {
                running: indicator.visible
                loops: Animation.Infinite
                PauseAnimation { duration: bar.index * 120 }
                NumberAnimation { target: scale; property: "yScale"; to: 1; duration: 300 }
                NumberAnimation { target: scale; property: "yScale"; to: 0.4; duration: 300 }
                PauseAnimation { duration: (4 - bar.index) * 120 }
            }
        }
    }
}
