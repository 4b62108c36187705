import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The faculties of the chosen institution; a loading indicator while there are none.
ColumnLayout {
    id: picker

    required property PutmeSetupState setup

    Layout.alignment: Qt.AlignHCenter

    BusyIndicator {
        objectName: "facultiesLoading"
        visible: picker.setup.facultyNames.count === 0
        running: visible
        Accessible.name: "Loading faculties"
        Layout.alignment: Qt.AlignHCenter
    }
    Dropdown {
        id: facultyBox
        objectName: "faculty"
        visible: picker.setup.facultyNames.count > 0
        hint: "Select Faculty"
        label: "Faculty"
        model: picker.setup.facultyNames
        textRole: "name"
        currentIndex: picker.setup.facultyIndex
        Layout.preferredWidth: 300
        onActivated: (index) => picker.setup.chooseFaculty(facultyBox.textAt(index))
    }
}
