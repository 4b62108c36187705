import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The service's notices: green rows for good news, red for warnings. Notices addressed to other
// users take no room.
ColumnLayout {
    id: widget

    required property DashboardState dashboard

    spacing: AppTheme.space2_5
    visible: dashboard.notices.count > 0

    Repeater {
        model: widget.dashboard.notices
        delegate: ItemDelegate {
            id: notice

            required property int index
            required property bool shown
            required property string heading
            required property string content
            required property bool warning
            required property url link
            required property string route

            objectName: "notice" + index
            visible: shown
            Layout.fillWidth: true
            Layout.preferredHeight: visible ? implicitHeight : 0
            text: heading
            Accessible.name: heading
            Accessible.description: content
            Accessible.onPressAction: clicked()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            focusPolicy: Qt.StrongFocus
            padding: AppTheme.space3_5
            onClicked: ShellActions.openNotice(notice.link, notice.route)

            background: Rectangle {
                radius: 12
                color: notice.warning ? AppTheme.warningNoticeFill : AppTheme.goodNoticeFill
                FocusRing { shown: notice.visualFocus; controlRadius: 12 }
            }
            contentItem: ColumnLayout {
                spacing: AppTheme.space1
                Label {
                    text: notice.heading
                    color: notice.warning ? AppTheme.warningNoticeHeading : AppTheme.goodNoticeHeading
                    font.pixelSize: AppTheme.fontLarge
                    font.weight: Font.Normal
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                Label {
                    text: notice.content
                    color: notice.warning ? AppTheme.warningNoticeText : AppTheme.goodNoticeText
                    font.pixelSize: AppTheme.fontLabel
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }
        }
    }
}
