pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// One answered question under review: topic and result icon, the question, and its options
// coloured; tapping an option opens the detail dialog.
Rectangle {
    id: card

    required property string track
    required property int subjectId
    required property string topic
    required property string image
    required property string table
    required property string text
    required property string icon
    required property color iconColor
    required property bool answeredRight
    required property var options

    signal openDetails()

    radius: 10
    color: AppTheme.card
    border.color: AppTheme.cardBorder
    implicitHeight: body.implicitHeight + 2 * AppTheme.space4

    ColumnLayout {
        id: body
        x: AppTheme.space4
        y: AppTheme.space4
        width: card.width - 2 * AppTheme.space4
        spacing: AppTheme.space3

        RowLayout {
            Layout.fillWidth: true
            Label {
                text: "Topic:   " + card.topic
                color: AppTheme.text
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                Layout.preferredWidth: Math.min(300, body.width - 40)
            }
            Item { Layout.fillWidth: true }
            AppIcon {
                objectName: "resultIcon"
                name: card.icon
                color: card.iconColor
                size: 24
                Accessible.ignored: false
                Accessible.role: Accessible.Graphic
                Accessible.name: card.answeredRight ? "Answered right" : "Not answered right"
            }
        }
        QuestionImage {
            name: card.image
            track: card.track
            Layout.fillWidth: true
        }
        QuestionTable {
            json: card.table
            Layout.fillWidth: true
        }
        QuestionText {
            text: card.text
            subjectId: card.subjectId
            color: AppTheme.text
            referenceWidth: body.width
            Layout.fillWidth: true
        }
        Repeater {
            model: card.options
            ColumnLayout {
                id: choice
                required property var modelData
                required property int index
                spacing: AppTheme.space1
                Layout.fillWidth: true
                Label {
                    visible: choice.modelData.right
                    text: "Click the option to see answer description"
                    color: AppTheme.mutedText
                    font.pixelSize: 12
                }
                Pressable {
                    id: box
                    objectName: "reviewOption"
                    implicitHeight: optionRow.implicitHeight + 2 * AppTheme.space2
                    Layout.fillWidth: true
                    Accessible.name: "Option " + (choice.index + 1) + ": " + choice.modelData.text
                                     + (choice.modelData.chosen ? ", your choice" : "")
                                     + (choice.modelData.right ? ", the right answer" : "")
                    onClicked: card.openDetails()
                    Rectangle {
                        anchors.fill: parent
                        radius: 6
                        color: choice.modelData.ground
                        border.width: 0.5
                        border.color: choice.modelData.border
                        FocusRing { shown: box.visualFocus; controlRadius: 6 }
                    }
                    RowLayout {
                        id: optionRow
                        x: AppTheme.space2
                        y: AppTheme.space2
                        width: box.width - 2 * AppTheme.space2
                        spacing: AppTheme.space2
                        Rectangle {
                            implicitWidth: 18
                            implicitHeight: 18
                            radius: 3
                            color: "transparent"
                            border.width: 2
                            border.color: choice.modelData.textColor
                            Accessible.ignored: true
                            AppIcon {
                                anchors.centerIn: parent
                                visible: choice.modelData.chosen
                                name: "check_circle"
                                size: 14
                                color: choice.modelData.textColor
                            }
                        }
                        QuestionText {
                            text: choice.modelData.text
                            subjectId: card.subjectId
                            color: choice.modelData.textColor
                            referenceWidth: optionRow.width - 30
                            Layout.fillWidth: true
                        }
                    }
                }
            }
        }
    }
}
