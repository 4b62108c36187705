pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Studyquill

// A note or summary: markdown with its formulas typeset by the question texts' renderer. Text
// blocks are rich text built in C++ from escaped pieces; display formulas sit on rows of their
// own that scroll sideways when wider than the card.
Column {
    id: root

    property alias markdown: blocks.markdown
    property alias color: blocks.color
    property alias pixelSize: blocks.pixelSize

    spacing: AppTheme.space2

    MarkdownModel {
        id: blocks
        color: AppTheme.text
        pixelSize: 19
    }

    Repeater {
        model: blocks

        delegate: Item {
            id: block

            required property string kind
            required property string html
            required property string formulaSource
            required property string latex
            required property string speech
            readonly property bool formula: kind === "formula"

            width: root.width
            height: formula ? formulaRow.implicitHeight : words.implicitHeight

            Label {
                id: words
                visible: !block.formula
                width: block.width
                text: block.formula ? "" : block.html
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                color: root.color
                font.pixelSize: root.pixelSize
                lineHeight: 1.7
                lineHeightMode: Text.ProportionalHeight
                Accessible.role: Accessible.StaticText
                Accessible.name: block.html.replace(/<[^>]*>/g, " ").replace(/\s+/g, " ")
            }

            FormulaLine {
                id: formulaRow
                visible: block.formula
                width: block.width
                formulaSource: block.formulaSource
                latex: block.latex
                speech: block.speech
                spaceAround: AppTheme.space2
            }
        }
    }
}
