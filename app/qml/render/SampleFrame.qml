import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// One sample of the review pages: a card with an upper-case heading above its content.
Rectangle {
    id: frame

    property string title
    readonly property real innerWidth: width - 40
    default property alias content: body.data

    implicitHeight: body.implicitHeight + 40
    radius: 12
    color: AppTheme.card
    border.color: AppTheme.cardBorder

    ColumnLayout {
        id: body
        x: 20
        y: 20
        width: frame.innerWidth
        spacing: AppTheme.space3

        Label {
            text: frame.title
            wrapMode: Text.Wrap
            font.pixelSize: AppTheme.fontSmall
            font.weight: Font.DemiBold
            font.capitalization: Font.AllUppercase
            font.letterSpacing: 0.8
            color: AppTheme.accent
            Layout.fillWidth: true
        }
    }
}
