pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Studyquill

// Real questions of the service's banks, one for each kind of markup (MarkupSampleModel picks
// them), each with its passage, picture, table, text and options as a student sees them.
Page {
    id: page

    // Two columns of cards on a wide window, one on a narrow one.
    readonly property int columns: width >= 1000 ? 2 : 1
    readonly property real gridWidth: Math.min(width - 48, columns === 2 ? 1200 : 760)
    readonly property real cardWidth: (gridWidth - (columns - 1) * 20) / columns
    // The height that shows every card without scrolling.
    readonly property real fullHeight: (header ? header.height : 0) + body.implicitHeight
    readonly property alias status: samples.status
    readonly property alias sampleCount: grid.count

    Material.theme: AppTheme.dark ? Material.Dark : Material.Light
    Material.background: AppTheme.background
    Material.foreground: AppTheme.text
    font.family: AppTheme.fontFamily

    background: Rectangle {
        color: AppTheme.background
    }

    MarkupSampleModel {
        id: samples
    }

    header: ToolBar {
        Material.foreground: AppTheme.titleMedium
        background: Rectangle {
            color: AppTheme.primary
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 24
            anchors.rightMargin: 8
            Label {
                text: qsTr("Questions from the bank")
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: AppTheme.titleMedium
                Layout.fillWidth: true
            }
            ToolButton {
                objectName: "themeToggle"
                text: AppTheme.dark ? qsTr("Light mode") : qsTr("Dark mode")
                onClicked: ThemeProvider.toggle()
            }
        }
    }

    // One question: passage, picture, table, text, then the lettered options.
    component SampleCard: Rectangle {
        id: card

        required property var modelData
        readonly property real innerWidth: width - 40

        objectName: "sample-" + modelData.kind
        implicitHeight: content.implicitHeight + 40
        radius: 12
        color: AppTheme.card
        border.color: AppTheme.dark ? "#3a3a3a" : "#e3e5e8"

        ColumnLayout {
            id: content
            x: 20
            y: 20
            width: card.innerWidth
            spacing: 12

            Label {
                text: card.modelData.heading
                wrapMode: Text.Wrap
                font.pixelSize: 13
                font.weight: Font.DemiBold
                font.capitalization: Font.AllUppercase
                font.letterSpacing: 0.8
                color: AppTheme.dark ? "#81c784" : "#185016"
                Layout.fillWidth: true
            }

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
                        border.color: AppTheme.dark ? "#81c784" : "#185016"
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
    }

    ScrollView {
        anchors.fill: parent
        // Fixed, so the page's own size never depends on the width it hands its content.
        implicitWidth: 1280
        implicitHeight: 720
        contentWidth: availableWidth

        Column {
            id: body
            width: parent.width
            topPadding: 24
            bottomPadding: 32
            spacing: 20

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
    }
}
