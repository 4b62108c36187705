pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Studyquill

// A question's `q_table` over the full width: equal columns, except that a column is made as
// wide as its longest word while the words fit the width (QuestionTableModel::columnWidths); a
// one-pixel rule around every cell and the outer edge (white in the dark theme, black in the
// light one). Nothing is shown for an empty value or one that is not a JSON array of arrays.
Rectangle {
    id: root

    property alias json: table.json
    readonly property alias hasTable: table.hasTable

    visible: table.hasTable
    implicitHeight: table.hasTable ? grid.implicitHeight + 2 : 0
    color: AppTheme.contrast

    readonly property font cellFont: Qt.font({
        family: AppTheme.fontFamily,
        pixelSize: AppTheme.fontLarge,
        weight: Font.Medium
    })

    QuestionTableModel {
        id: table
        font: root.cellFont
        padding: AppTheme.space2
        // Less the outer rules and the rules between columns.
        width: Math.max(0, root.width - 2 - (table.columnCount - 1))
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
                required property int index
                color: AppTheme.card
                Layout.fillHeight: true
                Layout.preferredWidth: table.columnWidths[index % table.columnCount] ?? 0
                implicitHeight: cellText.implicitHeight + 16

                Text {
                    id: cellText
                    anchors.fill: parent
                    anchors.margins: AppTheme.space2
                    text: cell.modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.text
                    font: root.cellFont
                    // A plain Text is read by no screen reader in Qt 6.4.
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
}
