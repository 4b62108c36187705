import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The body of the practice and computer-based-test screens: the track's picture, whatever the
// screen adds under it (the WAEC switch), then the subjects: a loading indicator while they load,
// the offline notice when there are none, else the pickers and the start button.
ColumnLayout {
    id: form

    required property PracticeSetupState setup
    required property url image
    default property alias extra: extraArea.data

    spacing: AppTheme.space4
    Layout.fillWidth: true
    Layout.alignment: Qt.AlignHCenter

    Image {
        source: form.image
        sourceSize.width: 192
        sourceSize.height: 192
        Layout.preferredWidth: 96
        Layout.preferredHeight: 96
        Layout.alignment: Qt.AlignHCenter
        Accessible.ignored: true
    }
    ColumnLayout {
        id: extraArea
        visible: children.length > 0
        Layout.alignment: Qt.AlignHCenter
    }
    BusyIndicator {
        objectName: "subjectsLoading"
        visible: !form.setup.subjectsLoaded
        running: visible
        Accessible.name: "Loading subjects"
        Layout.alignment: Qt.AlignHCenter
    }
    Label {
        objectName: "noSubjectsNotice"
        visible: form.setup.noSubjects
        text: form.setup.noSubjectsNotice
        color: AppTheme.mutedText
        font.pixelSize: AppTheme.fontLabel
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
    }
    SubjectSlots {
        visible: form.setup.subjectsLoaded && !form.setup.noSubjects
        setup: form.setup
        changeableSlots: !form.setup.computerBasedTest
        onAddPressed: form.setup.addSlot()
        onRemovePressed: form.setup.removeSlot()
    }
}
