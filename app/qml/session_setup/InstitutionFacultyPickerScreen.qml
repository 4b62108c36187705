import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// "/putme/institution-faculty-selection": an institution, then a faculty, then a subject of the
// faculty's group; each step shows once the one before is chosen.
SetupScreen {
    id: screen

    objectName: "institutionFacultyPickerScreen"
    title: "Practice"
    backRoute: "/post-utme"
    iconName: "institution"

    PutmeSetupState { id: putme }

    AppIcon {
        name: "institution"
        size: 72
        color: AppTheme.icon
        Layout.alignment: Qt.AlignHCenter
    }
    InstitutionPicker { setup: putme }
    FacultyPicker {
        visible: putme.institution.length > 0
        setup: putme
    }
    BusyIndicator {
        objectName: "subjectsLoading"
        visible: putme.faculty.length > 0 && !putme.subjectsLoaded
        running: visible
        Accessible.name: "Loading subjects"
        Layout.alignment: Qt.AlignHCenter
    }
    SubjectSlots {
        visible: putme.faculty.length > 0 && putme.subjectsLoaded
        setup: putme
    }
}
