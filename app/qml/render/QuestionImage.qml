import QtQuick
import QtQuick.Controls
import Studyquill

// A question image, centred: fetched once from the track's image folder on the service into the
// image cache and shown from there. `localSource` shows a picture already on this machine
// instead (a picked file, a preview). An empty name shows nothing and fetches nothing.
Item {
    id: root

    property alias name: remote.name
    property alias track: remote.track
    property url localSource: ""
    // A box of fixed height (the session's zoomable picture) scales the picture down to fit it
    // whole instead of cutting it off.
    property real maxHeight: Infinity
    readonly property bool local: String(localSource) !== ""
    readonly property url shownSource: local ? localSource : remote.source
    readonly property bool wanted: local || name !== ""

    visible: wanted
    implicitWidth: picture.implicitWidth
    implicitHeight: !wanted ? 0
                    : picture.status === Image.Ready ? picture.height
                    : 96

    QuestionImageSource {
        id: remote
    }

    Image {
        id: picture
        objectName: "questionPicture"
        anchors.centerIn: parent
        width: Math.min(root.width, implicitWidth,
                        implicitHeight > 0 ? root.maxHeight * implicitWidth / implicitHeight
                                           : Infinity)
        height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : 0
        source: root.shownSource
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        // Shown from the image cache on disk; no second copy in memory.
        cache: false
        smooth: true
        mipmap: true
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: root.wanted && picture.status !== Image.Ready
                 && remote.status === QuestionImageSource.Loading
        visible: running
    }

    Label {
        anchors.centerIn: parent
        visible: root.wanted && (remote.status === QuestionImageSource.Error
                                 || picture.status === Image.Error)
        text: qsTr("The picture for this question could not be loaded.")
        color: AppTheme.mutedText
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontBody
    }
}
