import QtQuick
import QtQuick.Layouts
import Studyquill

// The dashboard frame: in a wide window the first column on the left and the child filling the
// rest; narrower, the child alone.
FocusScope {
    id: dashboard

    default property alias content: area.data
    readonly property bool wide: Constants.isWide(width)

    Rectangle {
        anchors.fill: parent
        color: AppTheme.page
        Behavior on color { ColorAnimation { duration: AppTheme.themeAnimationMs } }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        FirstColumn {
            visible: dashboard.wide
            Layout.fillHeight: true
            Layout.preferredWidth: Constants.firstColumnWidth
        }
        FocusScope {
            id: area
            focus: true
            clip: true
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
