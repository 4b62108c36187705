pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Studyquill

// A question's `q_table`: equal columns over the full width, a one-pixel rule around every cell
// and the outer edge (white in the dark theme, black in the light one). Nothing is shown for an
// empty value or one that is not a JSON array of arrays.
Rectangle {
    id: root

    property alias json: table.json
    readonly property alias hasTable: table.hasTable

    visible: table.hasTable
    implicitHeight: table.hasTable ? grid.implicitHeight + 2 : 0
    color: AppTheme.dark ? "#ffffff" : "#000000"

    QuestionTableModel {
        id: table
    }

    GridLayout {
        id: grid
        anchors.fill: parent
        anchors.margins: 1
        columns: Math.max(1, table.columnCount)
        rowSpacing: 1
        columnSpacing: 1

        Repeater {
            model: table.cells

            Rectangle {
                id: cell
                required property string modelData
                color: AppTheme.card
                // Equal preferred widths share the row equally: columns of one width.
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                implicitHeight: cellText.implicitHeight + 16

                Text {
                    id: cellText
                    anchors.fill: parent
                    anchors.margins: 8
                    text: cell.modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.text
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 16
                    font.weight: Font.Medium
                }
            }
        }
    }
}
