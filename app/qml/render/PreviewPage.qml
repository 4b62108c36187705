pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Studyquill

// The frame of the renderer's review pages: themed page, a title bar with the theme switch, and
// a scrolling column that holds the page's content.
Page {
    id: page

    property string heading
    // Fixed, so the page's own size never depends on the width it hands its content.
    property real pageImplicitWidth: 860
    // The height of the content column, which the tall screenshots use.
    readonly property alias columnHeight: column.implicitHeight
    default property alias content: column.data

    // Qt 6.4 reads a Page as a tab with no name: give it its title.
    title: heading
    Accessible.name: heading

    Material.theme: AppTheme.dark ? Material.Dark : Material.Light
    Material.background: AppTheme.background
    Material.foreground: AppTheme.text
    font.family: AppTheme.fontFamily

    background: Rectangle {
        color: AppTheme.background
    }

    header: ToolBar {
        Material.foreground: AppTheme.textOnBrand
        background: Rectangle {
            color: AppTheme.primary
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: AppTheme.space6
            anchors.rightMargin: AppTheme.space2
            Label {
                text: page.heading
                font.pixelSize: AppTheme.fontBarTitle
                font.weight: Font.DemiBold
                color: AppTheme.textOnBrand
                Layout.fillWidth: true
            }
            ToolButton {
                objectName: "themeToggle"
                text: AppTheme.dark ? qsTr("Light mode") : qsTr("Dark mode")
                Accessible.name: text
                Accessible.onPressAction: clicked()
                onClicked: ThemeProvider.toggle()
            }
        }
    }

    ScrollView {
        anchors.fill: parent
        implicitWidth: page.pageImplicitWidth
        implicitHeight: 720
        contentWidth: availableWidth
        ScrollBar.vertical: ScrollBar { Accessible.name: "Scroll the page" }
        ScrollBar.horizontal: ScrollBar { Accessible.name: "Scroll the page sideways" }

        Column {
            id: column
            width: parent.width
            topPadding: AppTheme.space6
            bottomPadding: AppTheme.space8
            spacing: AppTheme.space5
        }
    }
}
