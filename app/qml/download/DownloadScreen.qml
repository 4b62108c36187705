import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// "/download": the UTME and WAEC banks, one tile per subject, stored for offline practice.
Rectangle {
    id: screen

    readonly property bool wide: Constants.isWide(width)

    objectName: "download"
    color: AppTheme.page

    Rectangle {
        id: appBar
        width: parent.width
        height: 60
        color: AppTheme.appBar
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: screen.wide ? AppTheme.space8 : AppTheme.space2
            anchors.rightMargin: AppTheme.space4
            spacing: AppTheme.space2
            IconButton {
                objectName: "downloadBack"
                visible: !screen.wide
                label: "Back"
                iconName: "arrow_back"
                iconColor: AppTheme.textOnBrand
                onClicked: Navigator.go("/")
            }
            Label {
                text: "Download"
                color: AppTheme.textOnBrand
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.DemiBold
                Layout.fillWidth: true
            }
        }
    }

    TabBar {
        id: tabs
        objectName: "downloadTabs"
        anchors.top: appBar.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 360)
        background: Rectangle { color: AppTheme.page }
        TabButton {
            objectName: "utmeTab"
            text: "UTME"
            Accessible.name: "UTME question banks"
        }
        TabButton {
            objectName: "waecTab"
            text: "WAEC"
            Accessible.name: "WAEC question banks"
        }
    }

    // Pages change only by tapping the tabs, never by swiping.
    StackLayout {
        anchors.top: tabs.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        currentIndex: tabs.currentIndex
        UTMEDownloadTabView { wide: screen.wide }
        WAECDownloadTabView { wide: screen.wide }
    }
}
