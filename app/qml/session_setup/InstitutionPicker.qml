import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The institutions to choose from; a loading indicator while there are none.
ColumnLayout {
    id: picker

    required property PutmeSetupState setup

    Layout.alignment: Qt.AlignHCenter

    BusyIndicator {
        objectName: "institutionsLoading"
        visible: picker.setup.institutionNames.count === 0
        running: visible
        Accessible.name: "Loading institutions"
        Layout.alignment: Qt.AlignHCenter
    }
    Dropdown {
        id: institutionBox
        objectName: "institution"
        visible: picker.setup.institutionNames.count > 0
        hint: "Select Institution"
        label: "Institution"
        model: picker.setup.institutionNames
        textRole: "name"
        currentIndex: picker.setup.institutionIndex
        Layout.preferredWidth: 300
        onActivated: (index) => picker.setup.chooseInstitution(institutionBox.textAt(index))
    }
}
