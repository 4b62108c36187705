import QtQuick
import QtQuick.Controls
import Studyquill

// A post's or comment's picture, fetched once over the service's verified connection and shown
// from the device's copy; nothing for an empty name.
Image {
    id: picture

    required property string track // "article" or "comment"
    required property string name

    visible: name.length > 0
    source: loader.status === QuestionImageSource.Ready ? loader.source : ""
    fillMode: Image.PreserveAspectFit
    horizontalAlignment: Image.AlignLeft
    asynchronous: true
    sourceSize.width: 1600
    height: visible ? (status === Image.Ready ? Math.min(implicitHeight * width / Math.max(1, implicitWidth), 420) : 120) : 0
    Accessible.role: Accessible.Graphic
    Accessible.name: "Picture"

    QuestionImageSource {
        id: loader
        track: picture.track
        name: picture.name
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: picture.visible && picture.status !== Image.Ready
                 && loader.status === QuestionImageSource.Loading
        running: visible
        Accessible.name: "Loading the picture"
    }
}
