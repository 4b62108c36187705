pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Studyquill

// Real questions of the service's banks, one for each kind of markup (MarkupSampleModel picks
// them), each with its passage, picture, table, text and options as a student sees them.
PreviewPage {
    id: page

    // Two columns of cards on a wide window, one on a narrow one.
    readonly property int columns: width >= 1000 ? 2 : 1
    readonly property real gridWidth: Math.min(width - 48, columns === 2 ? 1200 : 760)
    readonly property real cardWidth: (gridWidth - (columns - 1) * 20) / columns
    // The height that shows every card without scrolling.
    readonly property real fullHeight: (header ? header.height : 0) + columnHeight
    readonly property alias status: samples.status
    readonly property alias sampleCount: grid.count

    heading: qsTr("Questions from the bank")
    pageImplicitWidth: 1280

    MarkupSampleModel {
        id: samples
    }

    // One question: passage, picture, table, text, then the lettered options.
    component SampleCard: SampleFrame {
        id: card

        required property var modelData

        objectName: "sample-" + modelData.kind
        title: modelData.heading

        Rectangle {
            visible: card.modelData.article !== ""
            radius: 8
            color: AppTheme.dark ? "#262626" : "#f6f7f8"
            implicitHeight: passage.implicitHeight + 24
            Layout.fillWidth: true
            QuestionText {
                id: passage
                objectName: "passageText"
                x: 12
                y: 12
                subjectId: card.modelData.subjectId
                color: AppTheme.text
                referenceWidth: card.innerWidth - 24 + 70
                text: card.modelData.article
            }
        }

        QuestionImage {
            track: card.modelData.track
            name: card.modelData.image
            Layout.fillWidth: true
        }

        QuestionTable {
            objectName: "questionTable"
            json: card.modelData.table
            Layout.fillWidth: true
        }

        QuestionText {
            objectName: "questionText"
            subjectId: card.modelData.subjectId
            color: AppTheme.text
            referenceWidth: card.innerWidth + 70
            text: card.modelData.text
        }

        Repeater {
            model: card.modelData.options

            RowLayout {
                id: option
                required property var modelData
                spacing: 12
                Layout.fillWidth: true

                // Level with the middle of the option's first line.
                Rectangle {
                    implicitWidth: 24
                    implicitHeight: 24
                    radius: 12
                    color: "transparent"
                    border.color: AppTheme.accent
                    border.width: 1.5
                    Layout.alignment: Qt.AlignTop
                    Label {
                        anchors.centerIn: parent
                        text: option.modelData.label
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: AppTheme.text
                    }
                }
                QuestionText {
                    objectName: "optionText"
                    subjectId: card.modelData.subjectId
                    color: AppTheme.text
                    referenceWidth: card.innerWidth - 36 + 70
                    text: option.modelData.text
                    Layout.fillWidth: true
                }
            }
        }
    }

    Label {
        objectName: "samplesMessage"
        visible: text !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        width: page.gridWidth
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: samples.status === MarkupSampleModel.Loading
              ? qsTr("Fetching questions from the service…") : samples.message
        color: samples.status === MarkupSampleModel.Error ? "#c62828" : AppTheme.mutedText
        font.pixelSize: 15
    }

    BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        running: samples.status === MarkupSampleModel.Loading
        visible: running
    }

    Button {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: samples.status === MarkupSampleModel.Error
        text: qsTr("Try again")
        onClicked: samples.reload()
    }

    GridLayout {
        anchors.horizontalCenter: parent.horizontalCenter
        width: page.gridWidth
        columns: page.columns
        columnSpacing: 20
        rowSpacing: 20

        Repeater {
            id: grid
            model: samples.samples

            SampleCard {
                Layout.preferredWidth: page.cardWidth
                Layout.alignment: Qt.AlignTop
            }
        }
    }
}
