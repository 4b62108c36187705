import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The page of a path the router cannot show: unknown, not available yet, or given a wrong
// argument.
Rectangle {
    id: page

    property string path
    property string reason

    objectName: "unknownRoute"
    color: AppTheme.page

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * AppTheme.space6, 460)
        spacing: AppTheme.space3_5

        AppIcon {
            name: "help"
            size: 56
            color: AppTheme.accent
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            text: "Page not found"
            color: AppTheme.text
            font.pixelSize: AppTheme.fontHeadline
            font.weight: Font.DemiBold
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "unknownRoutePath"
            text: page.path
            color: AppTheme.mutedText
            font.family: AppTheme.monospaceFamily
            font.pixelSize: AppTheme.fontBody
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "unknownRouteReason"
            text: page.reason
            color: AppTheme.text
            font.pixelSize: AppTheme.fontLabel
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
        RowLayout {
            spacing: AppTheme.space3
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: AppTheme.space2
            PrimaryButton {
                objectName: "unknownRouteBack"
                text: "Go back"
                visible: Navigator.depth > 1
                Layout.preferredWidth: 160
                onClicked: Navigator.pop()
            }
            PrimaryButton {
                objectName: "unknownRouteHome"
                text: "Dashboard"
                Accessible.name: "Back to the dashboard"
                Layout.preferredWidth: 160
                onClicked: Navigator.go("/")
            }
        }
    }
}
