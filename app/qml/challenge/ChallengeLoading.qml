import QtQuick
import QtQuick.Controls
import Studyquill

// While the game's questions load: five white bars pulsing in turn.
Row {
    id: bars

    spacing: AppTheme.space1_5
    Accessible.role: Accessible.Animation
    Accessible.name: qsTr("Loading questions")

    Repeater {
        model: 5
        delegate: Rectangle {
            id: bar
            required property int index
            width: 6
            height: 36
            radius: 3
            color: AppTheme.textOnBrand
            anchors.verticalCenter: parent.verticalCenter
            SequentialAnimation on scale {
                running: bar.visible
                loops: Animation.Infinite
                PauseAnimation { duration: bar.index * 120 }
                NumberAnimation { from: 0.4; to: 1; duration: 300 }
                NumberAnimation { from: 1; to: 0.4; duration: 300 }
                PauseAnimation { duration: (4 - bar.index) * 120 }
            }
        }
    }
}
