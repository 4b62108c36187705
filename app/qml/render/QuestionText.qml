pragma ComponentBehavior: Bound

import QtQuick
import Studyquill

// The display lines of one question, passage, option or explanation text: plain lines as plain
// text, emphasis lines as escaped styled text, formulas as typeset images in a row that scrolls
// sideways when the formula is wider than the line.
Column {
    id: root

    property alias text: lines.text
    property alias subjectId: lines.subjectId
    property alias challenge: lines.challenge
    property alias color: lines.color
    // Each line is this wide less its own offset (70 or 30): the window width unless told.
    property real referenceWidth: Window.width
    readonly property alias count: lines.count

    QuestionTextModel {
        id: lines
        devicePixelRatio: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1
    }

    Repeater {
        model: lines

        delegate: Item {
            id: line

            required property string kind
            required property string text
            required property string styledText
            required property string formulaSource
            required property int fontSize
            required property int fontWeight
            required property real lineHeight
            required property int widthOffset
            required property int spaceAround
            required property color lineColor
            required property string speech
            readonly property bool formula: kind === "formula"

            width: Math.max(0, root.referenceWidth - widthOffset)
            height: formula ? formulaRow.height : words.height

            Text {
                id: words
                visible: !line.formula
                width: line.width
                // Emphasis pieces are escaped in C++; only <u>, <i> and <br> come from there.
                // Everything else is shown as plain text, markup and all.
                text: line.formula ? "" : line.kind === "emphasis" ? line.styledText : line.text
                textFormat: line.kind === "emphasis" ? Text.StyledText : Text.PlainText
                wrapMode: Text.Wrap
                color: line.lineColor
                font.family: AppTheme.fontFamily
                font.pixelSize: line.fontSize
                font.weight: line.fontWeight
                lineHeight: line.lineHeight
                lineHeightMode: Text.ProportionalHeight
                // A plain Text is read by no screen reader in Qt 6.4; an emphasis line is read
                // without its tags.
                Accessible.role: Accessible.StaticText
                Accessible.name: line.kind === "emphasis"
                                 ? line.styledText.replace(/<br>/g, " ").replace(/<[^>]*>/g, "")
                                 : text
            }

            // Made only for formula lines; a line that changes kind makes or drops it, and a
            // formula line that changes keeps its row and follows the new values.
            Loader {
                id: formulaRow
                width: line.width
                active: line.formula
                Component.onCompleted: setSource("FormulaLine.qml", {
                    formulaSource: Qt.binding(() => line.formulaSource),
                    latex: Qt.binding(() => line.text),
                    speech: Qt.binding(() => line.speech),
                    spaceAround: Qt.binding(() => line.spaceAround),
                    devicePixelRatio: Qt.binding(() => lines.devicePixelRatio)
                })
            }
        }
    }
}
