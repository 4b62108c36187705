pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Studyquill

// One 40-pixel box per question of the subject, green once answered; a tap jumps there. The
// strip follows the question shown.
ListView {
    id: strip

    required property SessionController session

    objectName: "palette"
    orientation: ListView.Horizontal
    implicitHeight: 44
    clip: true
    spacing: 0
    model: session.palette
    boundsBehavior: Flickable.StopAtBounds
    activeFocusOnTab: true
    keyNavigationEnabled: false
    Accessible.role: Accessible.List
    Accessible.name: "Question palette"

    delegate: AbstractButton {
        id: box
        required property int index
        required property int number
        required property bool answered
        required property bool current

        objectName: "paletteBox"
        width: 40
        height: 40
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: "Question " + number + (answered ? ", answered" : ", not answered")
        onClicked: strip.session.jump(index)

        background: Rectangle {
            anchors.fill: parent
            anchors.margins: 2
            radius: 6
            color: box.answered ? AppTheme.statusGood : AppTheme.controlFill
            border.width: box.current ? 2 : 0
            border.color: AppTheme.accent
        }
        contentItem: Label {
            text: box.number
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: box.answered ? AppTheme.textOnBrand : AppTheme.text
            font.pixelSize: AppTheme.fontSmall
            font.weight: box.current ? Font.Bold : Font.Normal
        }
        FocusRing { shown: box.visualFocus; controlRadius: 8 }
    }

    NumberAnimation {
        id: follow
        target: strip
        property: "contentX"
        duration: 500
        easing.type: Easing.OutCubic
    }

    Connections {
        target: strip.session
        function onPageChanged() {
            const end = Math.max(0, strip.contentWidth - strip.width)
            follow.stop()
            follow.to = Math.min(strip.session.questionIndex * 40, end)
            follow.start()
        }
    }
}
