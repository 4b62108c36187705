import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The frame of the post and comment forms: the app bar with the form's heading, the fields,
// the picture, and the submit button, at most 800 wide and scrolling.
Rectangle {
    id: page

    // A PostForm or a CommentForm.
    required property var form
    default property alias fields: column.data

    color: AppTheme.page
    Accessible.name: form.heading

    ForumAppBar {
        id: appBar
        width: parent.width
        title: page.form.heading
    }

    Flickable {
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentHeight: column.implicitHeight + 2 * AppTheme.space6
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { Accessible.name: "Scroll the form" }

        ColumnLayout {
            id: column
            x: (page.width - width) / 2
            y: AppTheme.space6
            width: Math.min(800, page.width - 2 * AppTheme.space4)
            spacing: AppTheme.space4
        }
    }
}
