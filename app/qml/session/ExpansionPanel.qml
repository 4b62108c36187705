import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// A panel that opens and closes on a tap of its header or body: the passage, or the model
// answer of a WAEC theory question.
Rectangle {
    id: panel

    property bool open: false
    property string closedTitle
    property string openTitle
    property string iconName: "notes"
    default property alias content: body.data

    signal toggled()

    radius: 10
    color: AppTheme.inset
    border.color: AppTheme.cardBorder
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        ItemDelegate {
            id: header
            objectName: "panelHeader"
            text: panel.open ? panel.openTitle : panel.closedTitle
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: text
            onClicked: panel.toggled()
            Layout.fillWidth: true
            contentItem: RowLayout {
                spacing: AppTheme.space2
                AppIcon {
                    name: panel.iconName
                    size: 20
                    color: AppTheme.icon
                }
                Label {
                    text: header.text
                    color: AppTheme.text
                    font.pixelSize: AppTheme.fontLabel
                    font.weight: Font.DemiBold
                    Layout.fillWidth: true
                }
                AppIcon {
                    name: "chevron_right"
                    size: 18
                    color: AppTheme.icon
                    rotation: panel.open ? -90 : 90
                }
            }
            FocusRing { shown: header.visualFocus }
        }

        Item {
            visible: panel.open
            implicitHeight: body.childrenRect.height + 2 * AppTheme.space3
            Layout.fillWidth: true

            Item {
                id: body
                x: AppTheme.space3
                y: AppTheme.space3
                width: parent.width - 2 * AppTheme.space3
                height: childrenRect.height
            }
            TapHandler {
                onTapped: panel.toggled()
            }
        }
    }
}
