import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// A track's menu: tiles 92 high and 8 apart, one row of all of them on windows wider than
// 1200, three columns otherwise.
GridLayout {
    id: grid

    required property string track

    objectName: "trackMenu"
    columns: menuState.columnsFor(Window.width)
    rowSpacing: AppTheme.space2
    columnSpacing: AppTheme.space2
    Layout.fillWidth: true

    TrackMenuState {
        id: menuState
        track: grid.track
    }

    ChallengeSubjectsDialog {
        menu: menuState
    }

    Repeater {
        model: menuState.tiles
        delegate: MenuTile {
            id: menuTile
            required property string label
            required property string iconName
            required property string choice
            required property TrackMenuState menu

            objectName: "menu_" + menuTile.choice
            text: menuTile.label
            icon.name: menuTile.iconName
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            onClicked: menuTile.menu.open(menuTile.choice)
        }
    }
}
