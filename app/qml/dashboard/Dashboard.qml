import QtQuick
import QtQuick.Layouts
import Studyquill

// The dashboard frame: at 801 logical pixels or more the first column on the left and the
// child filling the rest; narrower, the child alone.
FocusScope {
    id: dashboard

    default property alias content: area.data
    readonly property bool wide: width >= Constants.wideLayoutWidth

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
            Layout.preferredWidth: 300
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
