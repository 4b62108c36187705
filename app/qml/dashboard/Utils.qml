import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The utility tiles of the mobile dashboard: forum, bank download and settings.
ColumnLayout {
    spacing: AppTheme.space2_5

    Label {
        text: "Utils"
        color: AppTheme.text
        font.pixelSize: AppTheme.fontSection
        font.weight: Font.DemiBold
    }
    RowLayout {
        spacing: AppTheme.space3
        Layout.fillWidth: true
        Tile {
            objectName: "tileForum"
            text: "Forum"
            iconName: "forum"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            onClicked: ShellActions.openForum()
        }
        Tile {
            objectName: "tileDownload"
            text: "Download"
            iconName: "download"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            onClicked: ShellActions.openSignedIn("/download")
        }
        Tile {
            objectName: "tileSettings"
            text: "Settings"
            iconName: "settings"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            onClicked: ShellActions.openSignedIn("/settings")
        }
    }
}
