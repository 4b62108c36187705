pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// A track's challenge subject picker: one tile per slot with the track's subjects, and
// "Submit". The choices go into the signed-in user at once and to the service on "Submit".
SetupScreen {
    id: picker

    required property string track

    objectName: "challengeSubjectPicker"
    title: "Subjects Picker"
    backRoute: "/" + track
    image: AppTheme.assets + "images/" + track + ".svg"

    ChallengePickerState {
        id: pickerState
        track: picker.track
    }

    BusyIndicator {
        visible: !pickerState.subjectsLoaded
        running: visible
        Accessible.name: "Loading subjects"
        Layout.alignment: Qt.AlignHCenter
    }

    Repeater {
        model: pickerState.slotModel
        delegate: RowLayout {
            id: tile
            required property int slot
            required property string label
            required property ChallengePickerState picker
            spacing: AppTheme.space3
            Layout.fillWidth: true
            AppIcon {
                name: "school"
                color: AppTheme.brand
            }
            Dropdown {
                id: box
                objectName: "challengeSlot" + tile.slot
                hint: tile.label
                label: "Challenge subject " + tile.slot
                model: tile.picker.subjectNames
                textRole: "name"
                currentIndex: tile.picker.subjectNames.indexOf(tile.label)
                Layout.fillWidth: true
                onActivated: (row) => tile.picker.choose(tile.slot, box.textAt(row))
            }
        }
    }

    PrimaryButton {
        objectName: "challengeSubmit"
        visible: pickerState.subjectsLoaded
        text: pickerState.submitLabel
        enabled: !pickerState.submitting
        Layout.fillWidth: true
        onClicked: pickerState.submit()
    }
}
