pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The question shown, top to bottom in a column at most 600 wide: topic, picture, table,
// passage, text, option tiles (or the WAEC model answer), the position row, the report chip and
// the palette. A horizontal drag moves to the next or previous question; a new page slides in.
Item {
    id: root

    required property SessionController session
    readonly property var question: session.question
    readonly property bool empty: session.questionCount === 0

    clip: true

    Label {
        objectName: "emptySubject"
        visible: root.empty && root.session.subjects.count > 0
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * AppTheme.space6, 480)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "No questions were found for this subject and year. It is left out when you submit."
        color: AppTheme.mutedText
        font.pixelSize: AppTheme.fontLarge
    }

    Flickable {
        id: flick
        objectName: "questionFlick"
        anchors.fill: parent
        visible: !root.empty
        contentHeight: page.implicitHeight + 2 * AppTheme.space4
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { Accessible.name: "Scroll the question" }

        ColumnLayout {
            id: page
            objectName: "questionPage"
            x: (flick.width - width) / 2
            y: AppTheme.space4
            width: Math.min(600, flick.width - 2 * AppTheme.space4)
            spacing: AppTheme.space3
            transform: Translate { id: slide }

            Label {
                objectName: "questionTopic"
                visible: text !== ""
                text: root.question.topic
                wrapMode: Text.Wrap
                color: AppTheme.accent
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
                Layout.fillWidth: true
            }

            ZoomableImage {
                track: root.session.track
                name: root.question.image
                Layout.fillWidth: true
            }

            QuestionTable {
                objectName: "questionTable"
                json: root.question.q_table
                Layout.fillWidth: true
            }

            ExpansionPanel {
                objectName: "passagePanel"
                visible: root.question.article !== ""
                open: root.session.passageOpen
                closedTitle: "Click to expand passage"
                openTitle: "Close Expansion Panel"
                onToggled: root.session.togglePassage()
                Layout.fillWidth: true

                QuestionText {
                    objectName: "passageText"
                    width: parent.width
                    subjectId: root.session.subjectId
                    color: AppTheme.text
                    referenceWidth: parent.width + 70
                    // Laid out only when open: a closed passage costs no page change anything.
                    text: root.session.passageOpen ? root.question.article : ""
                }
            }

            QuestionText {
                objectName: "questionText"
                subjectId: root.session.subjectId
                color: AppTheme.text
                referenceWidth: page.width + 70
                text: root.question.text
                Accessible.role: Accessible.StaticText
                Accessible.name: "Question " + (root.session.questionIndex + 1)
                Layout.fillWidth: true
            }

            Label {
                objectName: "noOptions"
                visible: !root.session.theory && root.session.options.count === 0 && !root.empty
                text: "This question came without options. Move on to the next one."
                color: AppTheme.mutedText
                wrapMode: Text.Wrap
                font.pixelSize: AppTheme.fontBody
                Layout.fillWidth: true
            }

            Repeater {
                model: root.session.options

                OptionTile {
                    subjectId: root.session.subjectId
                    onPicked: (index) => root.session.choose(index)
                    Layout.fillWidth: true
                }
            }

            ExpansionPanel {
                objectName: "answerPanel"
                visible: root.session.theory
                open: root.session.answerOpen
                closedTitle: "View Answer"
                openTitle: "Answer"
                iconName: "visibility"
                onToggled: root.session.toggleAnswer()
                Layout.fillWidth: true

                ColumnLayout {
                    width: parent.width
                    spacing: AppTheme.space2
                    QuestionImage {
                        track: "waec"
                        name: root.question.answer_image
                        Layout.fillWidth: true
                    }
                    QuestionText {
                        objectName: "answerText"
                        subjectId: root.session.subjectId
                        color: AppTheme.text
                        referenceWidth: page.width - 2 * AppTheme.space3 + 70
                        text: root.session.answerOpen ? root.question.answer : ""
                        Layout.fillWidth: true
                    }
                }
            }

            PositionRow {
                session: root.session
                Layout.fillWidth: true
                Layout.topMargin: AppTheme.space2
            }

            ReportChip {
                visible: root.session.reports
                questionId: root.question.id
                view: page
                Layout.fillWidth: true
            }

            QuestionPalette {
                session: root.session
                Layout.fillWidth: true
                Layout.topMargin: 60 - page.spacing
            }
        }
    }

    // Horizontal drags page through the questions; the last movement tells the way.
    DragHandler {
        id: drag
        target: null
        yAxis.enabled: false
        property real lastX: 0
        property real lastDelta: 0
        onActiveChanged: {
            if (active) {
                lastX = 0
                lastDelta = 0
            } else {
                root.session.dragEnded(lastDelta)
            }
        }
        onTranslationChanged: {
            lastDelta = translation.x - lastX
            lastX = translation.x
        }
    }

    NumberAnimation {
        id: slideIn
        target: slide
        property: "x"
        duration: 200
        easing.type: Easing.InQuad
        to: 0
    }

    Connections {
        target: root.session
        function onPageChanged() {
            flick.contentY = 0
            slideIn.stop()
            if (root.session.slideFrom !== 0) {
                slideIn.from = root.session.slideFrom * root.width
                slideIn.start()
            } else {
                slide.x = 0
            }
        }
    }
}
