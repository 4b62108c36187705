import QtQuick
import QtQuick.Controls
import Studyquill

// A post's or comment's picture, fetched once over the service's verified connection and shown
// from the device's copy at most as wide as the column and 420 high; nothing for an empty name.
Item {
    id: picture

    required property string track // "article" or "comment"
    required property string name

    visible: name.length > 0
    implicitHeight: !visible ? 0
                  : image.status === Image.Ready
                    ? Math.min(image.implicitHeight * Math.min(1, width / Math.max(1, image.implicitWidth)), 420)
                    : 120

    QuestionImageSource {
        id: loader
        track: picture.track
        name: picture.name
    }

    Image {
        id: image
        anchors.fill: parent
        source: loader.status === QuestionImageSource.Ready ? loader.source : ""
        fillMode: Image.PreserveAspectFit
        horizontalAlignment: Image.AlignLeft
        verticalAlignment: Image.AlignTop
        asynchronous: true
        Accessible.role: Accessible.Graphic
        Accessible.name: "Picture"
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: picture.visible && loader.status === QuestionImageSource.Loading
        running: visible
        Accessible.name: "Loading the picture"
    }
}
