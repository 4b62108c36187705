import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The exam tiles of the mobile dashboard; each runs the track entry and pushes the track.
ColumnLayout {
    spacing: AppTheme.space2_5

    Label {
        text: "Exams"
        color: AppTheme.text
        font.pixelSize: AppTheme.fontSection
        font.weight: Font.DemiBold
    }
    RowLayout {
        spacing: AppTheme.space3
        Layout.fillWidth: true
        Tile {
            objectName: "tileUtme"
            text: "UTME"
            image: AppTheme.assets + "images/utme.svg"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            onClicked: ShellActions.enterTrack("utme", false)
        }
        Tile {
            objectName: "tilePostUtme"
            text: "Post UTME"
            iconName: "school"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            onClicked: ShellActions.enterTrack("putme", false)
        }
        Tile {
            objectName: "tileWaec"
            text: "WAEC"
            image: AppTheme.assets + "images/waec.svg"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            onClicked: ShellActions.enterTrack("waec", false)
        }
    }
}
