import QtQuick
import QtQuick.Controls

// One typeset formula with free space above and below, in a row that scrolls sideways (drag,
// wheel, trackpad or stylus) when the formula is wider than the row.
Flickable {
    id: row

    property url formulaSource
    property string latex
    // What a screen reader says for the formula; the LaTeX is its description.
    property string speech
    property int spaceAround
    // The image is drawn for this many device pixels per logical pixel.
    property real devicePixelRatio: 1

    implicitHeight: formula.height + 2 * spaceAround
    contentWidth: formula.width
    contentHeight: height
    clip: true
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentWidth > width
    ScrollBar.horizontal: ScrollBar {
        policy: ScrollBar.AsNeeded
        Accessible.name: "Scroll " + row.speech
    }

    Image {
        id: formula
        objectName: "formulaImage"
        y: row.spaceAround
        source: row.formulaSource
        asynchronous: true
        // The formula provider keeps its own images in memory.
        cache: false
        width: sourceSize.width / row.devicePixelRatio
        height: sourceSize.height / row.devicePixelRatio
        smooth: true
        Accessible.role: Accessible.StaticText
        Accessible.name: row.speech
        Accessible.description: row.latex
    }
}
