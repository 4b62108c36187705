import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The user's total of one month: "<points> Pts (<month>)".
Rectangle {
    id: card

    property string title
    property string text
    property string iconName

    implicitHeight: 72
    radius: 12
    color: AppTheme.card
    border.color: AppTheme.cardBorder
    Accessible.role: Accessible.StaticText
    Accessible.name: title + ": " + text

    RowLayout {
        anchors.fill: parent
        anchors.margins: AppTheme.space3
        spacing: AppTheme.space2
        AppIcon { name: card.iconName; color: AppTheme.brand }
        ColumnLayout {
            spacing: 0
            Layout.fillWidth: true
            Label {
                text: card.title
                color: AppTheme.mutedText
                font.pixelSize: AppTheme.fontCaption
                Accessible.ignored: true
            }
            Label {
                text: card.text
                color: AppTheme.text
                font.pixelSize: AppTheme.fontLarge
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                Layout.fillWidth: true
                Accessible.ignored: true
            }
        }
    }
}
