import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Studyquill

// A plain home page shown until the dashboards exist.
Page {
    id: home

    background: Rectangle {
        color: AppTheme.background
        Behavior on color { ColorAnimation { duration: AppTheme.themeAnimationMs } }
    }

    header: ToolBar {
        Material.foreground: AppTheme.titleMedium
        background: Rectangle {
            color: AppTheme.primary
            Behavior on color { ColorAnimation { duration: AppTheme.themeAnimationMs } }
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 24
            anchors.rightMargin: 8
            Label {
                text: "Studyquill"
                font.pixelSize: 22
                font.weight: Font.DemiBold
                color: AppTheme.titleMedium
                Layout.fillWidth: true
            }
            ToolButton {
                text: AppTheme.dark ? "Light mode" : "Dark mode"
                Accessible.name: text
                onClicked: ThemeProvider.toggle()
            }
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 560)
        spacing: 16

        Label {
            text: "Practise past questions, sit a timed test, see where you stand."
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 26
            font.weight: Font.DemiBold
            color: AppTheme.text
            Layout.fillWidth: true
        }
        Label {
            text: "UTME, WAEC and post-UTME practice, online and offline."
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 16
            color: AppTheme.mutedText
            Layout.fillWidth: true
        }
    }
}
