import QtQuick
import QtQuick.Controls
import Studyquill

// The download banner, shown only while a newer version is known.
ItemDelegate {
    id: banner

    required property DashboardState model

    objectName: "newUpdateButton"
    visible: model.hasNewerVersion
    text: "Click to Download Update: " + model.newerVersion
    Accessible.name: text
    topPadding: 16
    bottomPadding: 16
    onClicked: model.openDownload()

    background: Rectangle {
        radius: 12
        color: "#ffebee"
        border.width: banner.visualFocus ? 2 : 0
        border.color: "#b3261e"
    }
    contentItem: Text {
        text: banner.text
        color: "#b3261e"
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
}
