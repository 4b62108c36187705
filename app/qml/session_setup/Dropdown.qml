import QtQuick
import QtQuick.Controls
import Studyquill

// A drop-down with hint text while nothing is chosen. Keyboard: Tab reaches it, the arrows
// change the choice, Space opens the list and Enter takes the highlighted row.
ComboBox {
    id: box

    required property string hint
    // What assistive technology reads.
    required property string label

    implicitWidth: 148
    implicitHeight: 50
    focusPolicy: Qt.StrongFocus
    displayText: currentIndex < 0 ? hint : currentText
    Accessible.name: label
    Accessible.description: displayText

    // The list may be wider than the box, so that long names show whole.
    popup.width: Math.max(box.width, 260)

    // The box already keeps room for its arrow on the right.
    contentItem: Label {
        leftPadding: AppTheme.space2
        text: box.displayText
        color: box.currentIndex < 0 ? AppTheme.mutedText : AppTheme.text
        font.pixelSize: AppTheme.fontBody
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    // A row reads its text from the name role of a list model or from a list of texts.
    delegate: ItemDelegate {
        id: row
        required property var model
        readonly property string rowText: model.name !== undefined ? model.name : model.modelData
        objectName: "option_" + rowText
        width: ListView.view.width
        highlighted: ListView.isCurrentItem
        Accessible.name: rowText
        contentItem: Label {
            text: row.rowText
            color: AppTheme.text
            font.pixelSize: AppTheme.fontBody
            elide: Text.ElideRight
        }
    }
}
