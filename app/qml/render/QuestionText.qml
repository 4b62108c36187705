pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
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

        delegate: Loader {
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
            readonly property real lineWidth: Math.max(0, root.referenceWidth - widthOffset)

            sourceComponent: kind === "formula" ? formulaLine
                             : kind === "emphasis" ? emphasisLine : plainLine

            Component {
                id: plainLine
                Text {
                    width: line.lineWidth
                    text: line.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: line.lineColor
                    font.family: AppTheme.fontFamily
                    font.pixelSize: line.fontSize
                    font.weight: line.fontWeight
                    lineHeight: line.lineHeight
                    lineHeightMode: Text.ProportionalHeight
                }
            }

            Component {
                id: emphasisLine
                Text {
                    width: line.lineWidth
                    // Every piece is escaped in C++; only <u>, <i> and <br> come from there.
                    text: line.styledText
                    textFormat: Text.StyledText
                    wrapMode: Text.Wrap
                    color: line.lineColor
                    font.family: AppTheme.fontFamily
                    font.pixelSize: line.fontSize
                    font.weight: line.fontWeight
                    lineHeight: line.lineHeight
                    lineHeightMode: Text.ProportionalHeight
                }
            }

            Component {
                id: formulaLine
                Flickable {
                    width: line.lineWidth
                    height: formula.height + 2 * line.spaceAround
                    contentWidth: formula.width
                    contentHeight: height
                    clip: true
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    interactive: contentWidth > width
                    ScrollBar.horizontal: ScrollBar {
                        policy: ScrollBar.AsNeeded
                    }

                    Image {
                        id: formula
                        objectName: "formulaImage"
                        y: line.spaceAround
                        source: line.formulaSource
                        asynchronous: true
                        // The formula provider keeps its own images in memory.
                        cache: false
                        // Drawn for the screen's pixel ratio; shown at its size in logical pixels.
                        width: sourceSize.width / lines.devicePixelRatio
                        height: sourceSize.height / lines.devicePixelRatio
                        smooth: true
                        Accessible.role: Accessible.StaticText
                        Accessible.name: line.text
                    }
                }
            }
        }
    }
}
