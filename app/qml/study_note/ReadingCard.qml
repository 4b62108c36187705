import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// An expandable card of the reading screens: a leading letter or cover, a title and a line
// beneath it; a press of the header opens or closes its body.
Rectangle {
    id: card

    required property string title
    property string subtitle
    property string letter
    property url cover
    property bool open: false
    default property alias content: body.data

    radius: 12
    color: AppTheme.card
    border.color: AppTheme.cardBorder
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        ItemDelegate {
            id: header
            text: card.title
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: card.title + (card.subtitle.length > 0 ? ", " + card.subtitle : "")
                             + (card.open ? ", open" : ", closed")
            Accessible.onPressAction: card.open = !card.open
            onClicked: card.open = !card.open
            Layout.fillWidth: true
            contentItem: RowLayout {
                spacing: AppTheme.space3
                Rectangle {
                    visible: card.letter.length > 0
                    implicitWidth: 40
                    implicitHeight: 40
                    radius: 20
                    color: AppTheme.brand
                    Label {
                        anchors.centerIn: parent
                        text: card.letter
                        color: AppTheme.textOnBrand
                        font.pixelSize: AppTheme.fontLarge
                        font.weight: Font.DemiBold
                        Accessible.ignored: true
                    }
                }
                Image {
                    visible: card.letter.length === 0 && String(card.cover).length > 0
                    source: card.cover
                    sourceSize.width: 80
                    sourceSize.height: 80
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    Accessible.ignored: true
                }
                ColumnLayout {
                    spacing: 0
                    Layout.fillWidth: true
                    Label {
                        text: card.title
                        color: AppTheme.text
                        font.pixelSize: AppTheme.fontLarge
                        font.weight: Font.DemiBold
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                        Accessible.ignored: true
                    }
                    Label {
                        visible: card.subtitle.length > 0
                        text: card.subtitle
                        color: AppTheme.mutedText
                        font.pixelSize: AppTheme.fontBody
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                        Accessible.ignored: true
                    }
                }
                AppIcon {
                    name: "chevron_right"
                    size: 18
                    color: AppTheme.icon
                    rotation: card.open ? -90 : 90
                }
            }
            FocusRing { shown: header.visualFocus }
        }

        Item {
            visible: card.open
            implicitHeight: body.childrenRect.height + (body.childrenRect.height > 0 ? AppTheme.space3 : 0)
            Layout.fillWidth: true

            Item {
                id: body
                x: AppTheme.space3
                width: parent.width - 2 * AppTheme.space3
                height: childrenRect.height
            }
        }
    }
}
