pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// A session's review: one tab per subject, "Name (score)", each its own list of answers.
Rectangle {
    id: screen

    required property string track
    required property string title
    required property var session
    property url image

    color: AppTheme.page
    Accessible.name: title

    KeepAwake { releaseOnClose: true }

    TrackAppBar {
        id: appBar
        width: parent.width
        title: screen.title
        backRoute: ""
        image: screen.image
    }

    TabBar {
        id: tabs
        objectName: "reviewTabs"
        anchors.top: appBar.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(contentWidth, screen.width)
        Accessible.name: "Subjects"
        Repeater {
            model: screen.session.subjects
            TabButton {
                required property var modelData
                text: modelData.name + " (" + modelData.score + ")"
                width: implicitWidth
                Accessible.name: text
            }
        }
    }

    StackLayout {
        anchors.top: tabs.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        currentIndex: tabs.currentIndex
        Repeater {
            model: screen.session.subjects
            ReviewTab {
                required property var modelData
                track: screen.track
                scoreId: screen.session.score_id
                subjectId: modelData.id
                subjectName: modelData.name
            }
        }
    }
}
