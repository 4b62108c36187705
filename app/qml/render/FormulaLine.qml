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

    // A wide formula keeps room under it for its scroll bar.
    implicitHeight: formula.height + 2 * spaceAround + (interactive ? sideways.height : 0)
    contentWidth: formula.width
    contentHeight: height
    clip: true
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentWidth > width
    // Always shown on a formula wider than its row, so a reader sees there is more of it.
    ScrollBar.horizontal: ScrollBar {
        id: sideways
        policy: row.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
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
