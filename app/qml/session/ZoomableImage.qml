import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// A question's picture, 200 high under "Tap image to zoom": a tap steps the zoom through 1, 2
// and 4, a pinch sets it between 1 and 4. A missing picture says so and blocks nothing.
ColumnLayout {
    id: root

    property alias track: picture.track
    property alias name: picture.name
    readonly property alias zoom: picture.scale

    visible: name !== ""
    spacing: AppTheme.space1
    onNameChanged: picture.scale = 1

    Label {
        text: "Tap image to zoom"
        color: AppTheme.mutedText
        font.pixelSize: AppTheme.fontSmall
        Layout.alignment: Qt.AlignHCenter
    }

    Item {
        id: frame
        objectName: "imageFrame"
        clip: true
        implicitHeight: 200
        Layout.fillWidth: true
        Accessible.role: Accessible.Graphic
        Accessible.name: "Question picture, zoom " + Math.round(root.zoom * 10) / 10

        QuestionImage {
            id: picture
            width: frame.width
            height: 200
            maxHeight: 200
            transformOrigin: Item.Center
        }

        TapHandler {
            onTapped: picture.scale = picture.scale >= 4 ? 1 : Math.min(4, picture.scale * 2)
        }
        PinchHandler {
            target: picture
            minimumScale: 1
            maximumScale: 4
            minimumRotation: 0
            maximumRotation: 0
        }
    }
}
