import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// Previous, the position ("3 of 40") and next; the buttons are dimmed at either end.
RowLayout {
    id: row

    required property SessionController session
    readonly property bool atFirst: session.questionIndex === 0
    readonly property bool atLast: session.questionIndex + 1 >= session.questionCount

    spacing: AppTheme.space3

    IconButton {
        id: previousButton
        objectName: "previousButton"
        label: "Previous question"
        iconName: "chevron_left"
        fill: AppTheme.controlFill
        opacity: row.atFirst ? 0.4 : 1
        onClicked: row.session.previous()
    }

    Item { Layout.fillWidth: true }

    Rectangle {
        objectName: "positionChip"
        radius: height / 2
        color: AppTheme.controlFill
        implicitHeight: 34
        implicitWidth: position.implicitWidth + 2 * AppTheme.space4
        Accessible.role: Accessible.StaticText
        Accessible.name: "Question " + position.text
        Label {
            id: position
            objectName: "positionText"
            anchors.centerIn: parent
            text: row.session.positionText
            color: AppTheme.text
            font.pixelSize: AppTheme.fontLabel
            font.weight: Font.DemiBold
        }
    }

    Item { Layout.fillWidth: true }

    IconButton {
        id: nextButton
        objectName: "nextButton"
        label: "Next question"
        iconName: "chevron_right"
        fill: AppTheme.controlFill
        opacity: row.atLast ? 0.4 : 1
        onClicked: row.session.next()
    }
}
