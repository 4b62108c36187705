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
    readonly property alias sampleCount: samples.count

    heading: qsTr("Questions from the bank")
    pageImplicitWidth: 1280

    MarkupSampleModel {
        id: samples
    }

    // One question: passage, picture, table, text, then the lettered options.
    component SampleCard: SampleFrame {
        id: card

        required property string kind
        required property string heading
        required property int subjectId
        required property string track
        required property string article
        required property string text
        required property string table
        required property string image
        required property var options

        objectName: "sample-" + kind
        title: heading

        Rectangle {
            visible: card.article !== ""
            radius: 8
            color: AppTheme.inset
            implicitHeight: passage.implicitHeight + 24
            Layout.fillWidth: true
            QuestionText {
                id: passage
                objectName: "passageText"
                x: 12
                y: 12
                subjectId: card.subjectId
                color: AppTheme.text
                referenceWidth: card.innerWidth - 24 + 70
                text: card.article
            }
        }

        QuestionImage {
            track: card.track
            name: card.image
            Layout.fillWidth: true
        }

        QuestionTable {
            objectName: "questionTable"
            json: card.table
            Layout.fillWidth: true
        }

        QuestionText {
            objectName: "questionText"
            subjectId: card.subjectId
            color: AppTheme.text
            referenceWidth: card.innerWidth + 70
            text: card.text
        }

        Repeater {
            // Four or five options of one question: a small fixed list of maps.
            model: card.options

            RowLayout {
                id: option
                required property var modelData
                spacing: AppTheme.space3
                Layout.fillWidth: true

                // Level with the middle of the option's first line.
                Rectangle {
                    implicitWidth: 24
                    implicitHeight: 24
                    radius: 12
                    color: AppTheme.transparent
                    border.color: AppTheme.accent
                    border.width: 1.5
                    Layout.alignment: Qt.AlignTop
                    Label {
                        anchors.centerIn: parent
                        text: option.modelData.label
                        font.pixelSize: AppTheme.fontCaption
                        font.weight: Font.DemiBold
                        color: AppTheme.text
                    }
                }
                QuestionText {
                    objectName: "optionText"
                    subjectId: card.subjectId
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
        color: samples.status === MarkupSampleModel.Error ? AppTheme.error : AppTheme.mutedText
        font.pixelSize: AppTheme.fontLabel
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
            model: samples

            SampleCard {
                Layout.preferredWidth: page.cardWidth
                Layout.alignment: Qt.AlignTop
            }
        }
    }
}
