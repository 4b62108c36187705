import QtQuick
import QtQuick.Controls
import Studyquill

// The download banner, shown only while a newer version is known.
ItemDelegate {
    id: banner

    required property DashboardState dashboard

    objectName: "newUpdateButton"
    visible: dashboard.hasNewerVersion
    text: "Click to Download Update: " + dashboard.newerVersion
    Accessible.name: text
    focusPolicy: Qt.StrongFocus
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    topPadding: AppTheme.space4
    bottomPadding: AppTheme.space4
    onClicked: dashboard.openDownload()

    background: Rectangle {
        radius: 12
        color: AppTheme.warningNoticeFill
        FocusRing { shown: banner.visualFocus; controlRadius: 12 }
    }
    contentItem: Label {
        text: banner.text
        color: AppTheme.warningNoticeText
        font.pixelSize: AppTheme.fontBody
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
}
