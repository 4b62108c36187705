import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The service's notices: green rows for good news, red for warnings. Notices addressed to other
// users take no room.
ColumnLayout {
    id: widget

    required property DashboardState model

    spacing: 10
    visible: model.notices.length > 0

    Repeater {
        model: widget.model.notices
        delegate: ItemDelegate {
            id: notice

            required property var modelData
            required property int index
            readonly property bool warning: modelData.warning

            objectName: "notice" + notice.index
            visible: modelData.visible
            Layout.fillWidth: true
            Layout.preferredHeight: visible ? implicitHeight : 0
            text: modelData.heading
            Accessible.name: modelData.heading
            padding: 14
            onClicked: ShellActions.openNotice(notice.modelData.link, notice.modelData.route)

            background: Rectangle {
                radius: 12
                color: notice.warning ? "#ffebee" : "#e8f5e9"
                border.width: notice.visualFocus ? 2 : 0
                border.color: notice.warning ? "#b71c1c" : "#1b5e20"
            }
            contentItem: ColumnLayout {
                spacing: 4
                Text {
                    text: notice.modelData.heading
                    color: notice.warning ? "#7f1d1d" : "#173f16"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 16
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                Text {
                    text: notice.modelData.content
                    color: notice.warning ? "#b71c1c" : "#1b5e20"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }
        }
    }
}
