pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Studyquill

// The question session of every track: app bar, subject tabs, the question page and its
// dialogs. The exam hall's keys go to SessionController.handleKey.
FocusScope {
    id: screen

    // "utme", "waec" or "putme".
    required property string track
    readonly property alias session: controller

    objectName: "sessionScreen"
    focus: true
    Accessible.role: Accessible.Pane
    Accessible.name: "Question session"

    SessionController {
        id: controller
        track: screen.track
    }

    Component.onCompleted: {
        controller.open()
        screen.takeKeys()
    }

    Keys.onPressed: (event) => {
        if (controller.handleKey(event.key))
            event.accepted = true
    }

    // Back to the keyboard after a dialog closes.
    function takeKeys() { screen.forceActiveFocus() }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.page
    }

    SessionAppBar {
        id: bar
        width: parent.width
        session: controller
        onCalculatorRequested: calculator.open()
    }

    TabBar {
        id: tabs
        objectName: "subjectTabs"
        anchors.top: bar.bottom
        width: parent.width
        visible: controller.subjects.count > 0
        currentIndex: controller.subjectIndex
        Accessible.name: "Subjects"

        Repeater {
            model: controller.subjects

            TabButton {
                id: tab
                required property int index
                required property string label
                required property bool empty
                objectName: "subjectTab"
                text: label
                width: implicitWidth
                Accessible.name: label + (empty ? ", no questions" : "")
                onClicked: controller.selectSubject(tab.index)
                FocusRing { shown: tab.visualFocus }
            }
        }
    }

    QuestionPage {
        id: page
        anchors.top: tabs.visible ? tabs.bottom : bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        session: controller
    }

    SubmitDialog {
        session: controller
        onClosed: screen.takeKeys()
    }

    LeaveDialog {
        session: controller
        onClosed: screen.takeKeys()
    }

    CalculatorDialog {
        id: calculator
        onClosed: screen.takeKeys()
    }

    // The display stays on while a session is open (SessionController holds the wake lock).
}
