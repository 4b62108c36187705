pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The average score by topic: one section per subject with a two-column table.
ListView {
    id: tables

    // [{subject, rows: [{topic, score}]}]
    property var sections: []

    objectName: "topicTables"
    clip: true
    spacing: AppTheme.space4
    model: sections
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { Accessible.name: "Scroll the scores by topic" }
    Accessible.role: Accessible.List
    Accessible.name: "Average score by topics"

    delegate: ColumnLayout {
        id: section
        required property var modelData
        width: ListView.view.width
        spacing: AppTheme.space2
        Label {
            text: section.modelData.subject
            color: AppTheme.text
            font.pixelSize: 18
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
        }
        GridLayout {
            columns: 2
            columnSpacing: AppTheme.space4
            rowSpacing: AppTheme.space1
            Layout.fillWidth: true
            Label {
                text: "Topic"
                color: AppTheme.text
                font.weight: Font.DemiBold
                Layout.fillWidth: true
            }
            Label {
                text: "Score/100"
                color: AppTheme.text
                font.weight: Font.DemiBold
            }
            Repeater {
                model: section.modelData.rows
                Label {
                    required property var modelData
                    required property int index
                    Layout.row: 1 + index
                    Layout.column: 0
                    Layout.fillWidth: true
                    text: modelData.topic
                    color: AppTheme.text
                    wrapMode: Text.Wrap
                }
            }
            Repeater {
                model: section.modelData.rows
                Label {
                    required property var modelData
                    required property int index
                    Layout.row: 1 + index
                    Layout.column: 1
                    text: modelData.score
                    color: AppTheme.text
                }
            }
        }
    }
}
