import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The detail of one answer: topic, time, the full question with its passage, the explanation
// of the right answer and the report chip. A tap on the veil does not close it.
Popup {
    id: dialog

    required property string track
    required property int subjectId
    property var answer
    property string topic
    property int time
    property string image
    property string table
    property string article
    property string text
    property string explanation
    property int questionId
    property bool passageOpen: false

    objectName: "answerDetailDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(700, parent ? parent.width - 2 * AppTheme.space3 : 700)
    height: parent ? parent.height - 100 : 600
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: AppTheme.space4
    onOpened: passageOpen = false

    Overlay.modal: Rectangle { color: "#a9000000" }
    background: Rectangle { radius: 14; color: AppTheme.card }

    Component.onCompleted: AccessibleNames.set(contentItem.parent, "Answer details")

    ColumnLayout {
        anchors.fill: parent
        spacing: AppTheme.space3

        Flickable {
            id: scroller
            clip: true
            contentHeight: content.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            Layout.fillWidth: true
            Layout.fillHeight: true
            ScrollBar.vertical: ScrollBar { Accessible.name: "Scroll the answer details" }

            ColumnLayout {
                id: content
                width: scroller.width
                spacing: AppTheme.space3

                RowLayout {
                    spacing: AppTheme.space2
                    AppIcon { name: "topic"; color: AppTheme.icon }
                    Label {
                        text: dialog.topic
                        color: AppTheme.text
                        font.pixelSize: AppTheme.fontLabel
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }
                RowLayout {
                    spacing: AppTheme.space2
                    AppIcon { name: "schedule"; color: AppTheme.icon }
                    Label {
                        objectName: "answeredIn"
                        text: "Answered in " + dialog.time + " seconds"
                        color: AppTheme.text
                        font.pixelSize: AppTheme.fontLabel
                        Layout.fillWidth: true
                    }
                }
                Label {
                    text: "Question"
                    color: AppTheme.text
                    font.pixelSize: AppTheme.fontSection
                    font.weight: Font.DemiBold
                    Accessible.role: Accessible.Heading
                }
                QuestionImage {
                    name: dialog.image
                    track: dialog.track
                    Layout.fillWidth: true
                }
                QuestionTable {
                    json: dialog.table
                    Layout.fillWidth: true
                }
                ExpansionPanel {
                    objectName: "passagePanel"
                    visible: dialog.article.length > 0
                    open: dialog.passageOpen
                    closedTitle: "Click to expand passage"
                    openTitle: "Close Expansion Panel"
                    onToggled: dialog.passageOpen = !dialog.passageOpen
                    Layout.fillWidth: true
                    QuestionText {
                        text: dialog.article
                        subjectId: dialog.subjectId
                        color: AppTheme.text
                        referenceWidth: content.width - 30
                        width: content.width - 2 * AppTheme.space3
                    }
                }
                QuestionText {
                    text: dialog.text
                    subjectId: dialog.subjectId
                    color: AppTheme.text
                    referenceWidth: content.width
                    Layout.fillWidth: true
                }
                Label {
                    text: "Explanation"
                    color: AppTheme.text
                    font.pixelSize: AppTheme.fontSection
                    font.weight: Font.DemiBold
                    Accessible.role: Accessible.Heading
                }
                QuestionText {
                    text: dialog.explanation
                    subjectId: dialog.subjectId
                    color: AppTheme.text
                    referenceWidth: content.width
                    Layout.fillWidth: true
                }
                ReportChip {
                    view: content
                    questionId: dialog.questionId
                    Layout.fillWidth: true
                }
            }
        }
        Button {
            id: closeButton
            objectName: "closeDetails"
            text: "Close"
            Layout.alignment: Qt.AlignRight
            Accessible.name: "Close the answer details"
            onClicked: dialog.close()
            contentItem: Label {
                text: "Close"
                color: "#ffffff"
                font.pixelSize: AppTheme.fontBody
                horizontalAlignment: Text.AlignHCenter
            }
            background: Rectangle {
                implicitWidth: 96
                implicitHeight: 40
                radius: 8
                color: AppTheme.errorFill
                FocusRing { shown: closeButton.visualFocus }
            }
        }
    }
}
