import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// One option of the question shown: its letter in a tick box and its text. The chosen option is
// highlighted and ticked. A tap or Space chooses it; choosing it again keeps it.
AbstractButton {
    id: tile

    required property int index
    required property string letter
    required property string optionText
    required property bool chosen
    required property int subjectId

    signal picked(int index)

    objectName: "optionTile"
    focusPolicy: Qt.StrongFocus
    checkable: false
    padding: AppTheme.space3
    Accessible.role: Accessible.RadioButton
    Accessible.name: "Option " + letter
    Accessible.checkable: true
    Accessible.checked: chosen
    onClicked: tile.picked(index)

    background: Rectangle {
        radius: 10
        color: tile.chosen ? AppTheme.rowSelected : tile.hovered ? AppTheme.rowHovered : AppTheme.card
        border.width: tile.chosen ? 2 : 1
        border.color: tile.chosen ? AppTheme.accent : AppTheme.cardBorder
    }

    contentItem: RowLayout {
        spacing: AppTheme.space3

        Rectangle {
            objectName: "tickBox"
            implicitWidth: 26
            implicitHeight: 26
            radius: 6
            color: tile.chosen ? AppTheme.accent : AppTheme.transparent
            border.width: 2
            border.color: AppTheme.accent
            Layout.alignment: Qt.AlignTop
            Label {
                anchors.centerIn: parent
                text: tile.chosen ? "✓" : tile.letter
                color: tile.chosen ? AppTheme.textOnBrand : AppTheme.text
                font.pixelSize: AppTheme.fontSmall
                font.weight: Font.Bold
            }
        }

        QuestionText {
            objectName: "optionText"
            subjectId: tile.subjectId
            color: AppTheme.text
            referenceWidth: tile.availableWidth - 26 - AppTheme.space3 + 70
            text: tile.optionText
            Layout.fillWidth: true
        }
    }

    FocusRing { shown: tile.visualFocus; controlRadius: 12 }
}
