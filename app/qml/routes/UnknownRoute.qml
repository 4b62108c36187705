import QtQuick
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
        width: Math.min(parent.width - 48, 460)
        spacing: 14

        AppIcon {
            name: "help"
            size: 56
            color: AppTheme.dark ? "#81c784" : "#185016"
            Layout.alignment: Qt.AlignHCenter
        }
        Text {
            text: "Page not found"
            color: AppTheme.text
            font.family: AppTheme.fontFamily
            font.pixelSize: 24
            font.weight: Font.DemiBold
            Layout.alignment: Qt.AlignHCenter
        }
        Text {
            objectName: "unknownRoutePath"
            text: page.path
            color: AppTheme.mutedText
            font.family: "monospace"
            font.pixelSize: 14
            Layout.alignment: Qt.AlignHCenter
        }
        Text {
            objectName: "unknownRouteReason"
            text: page.reason
            color: AppTheme.text
            font.family: AppTheme.fontFamily
            font.pixelSize: 15
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
        RowLayout {
            spacing: 12
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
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
                Layout.preferredWidth: 160
                onClicked: Navigator.go("/")
            }
        }
    }
}
