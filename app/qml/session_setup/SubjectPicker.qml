import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The subject and the year of one slot. The year drop-down shows once the slot has a subject.
RowLayout {
    id: picker

    required property SessionSetupState setup
    required property int slot
    required property int subjectIndex
    required property bool chosen
    required property var years
    required property int yearIndex

    objectName: "subjectPicker" + slot
    spacing: AppTheme.space1
    Layout.preferredWidth: 300
    Layout.preferredHeight: 50

    Dropdown {
        id: subjectBox
        objectName: "subject" + picker.slot
        hint: "Select subject"
        label: "Subject " + picker.slot
        model: picker.setup.subjectNames
        textRole: "name"
        currentIndex: picker.subjectIndex
        Layout.preferredWidth: 148
        onActivated: (index) => picker.setup.chooseSubject(picker.slot, subjectBox.textAt(index))
    }
    Label {
        text: "|"
        color: AppTheme.mutedText
        font.pixelSize: AppTheme.fontLarge
    }
    Dropdown {
        id: yearBox
        objectName: "year" + picker.slot
        visible: picker.chosen
        hint: "Select year"
        label: "Year for subject " + picker.slot
        model: picker.years
        currentIndex: picker.yearIndex
        Layout.preferredWidth: 148
        onActivated: (index) => picker.setup.chooseYear(picker.slot, yearBox.textAt(index))
    }
}
