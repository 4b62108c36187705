import QtQuick
import QtQuick.Layouts
import Studyquill

// One subject picker per shown slot, "Remove" and "Add" when the slots may change, and the start
// button.
ColumnLayout {
    id: slotList

    required property SessionSetupState setup
    property bool changeableSlots: false
    // Called by "Add" and "Remove".
    signal addPressed()
    signal removePressed()

    spacing: AppTheme.space3
    Layout.alignment: Qt.AlignHCenter

    Repeater {
        model: slotList.setup.slotModel
        delegate: SubjectPicker {
            Layout.alignment: Qt.AlignHCenter
        }
    }

    RowLayout {
        visible: slotList.changeableSlots
        spacing: AppTheme.space3
        Layout.alignment: Qt.AlignHCenter
        SlotButton {
            objectName: "removeSlot"
            text: "Remove"
            onClicked: slotList.removePressed()
        }
        SlotButton {
            objectName: "addSlot"
            text: "Add"
            onClicked: slotList.addPressed()
        }
    }

    PrimaryButton {
        objectName: "startExam"
        text: slotList.setup.startLabel
        enabled: !slotList.setup.fetching
        Layout.preferredWidth: 300
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: AppTheme.space2
        onClicked: slotList.setup.start()
    }
}
