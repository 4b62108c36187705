import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The app bar of the forum's screens: a back button (to "/" on narrow windows only, or always to
// the previous screen), the title, and the screen's own buttons at the end.
Rectangle {
    id: bar

    required property string title
    // "home": back to "/" on narrow windows; "previous": always, to the screen before.
    property string back: "previous"
    property bool centreTitle: false
    default property alias actions: trailing.data
    readonly property bool wide: Constants.isWide(width)

    implicitHeight: 64
    color: AppTheme.appBar

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: AppTheme.space2
        anchors.rightMargin: AppTheme.space3
        spacing: AppTheme.space2
        IconButton {
            objectName: "forumBack"
            visible: bar.back === "previous" || !bar.wide
            label: "Back"
            iconName: "arrow_back"
            iconColor: AppTheme.textOnBrand
            ringColor: AppTheme.focusRingOnBrand
            onClicked: bar.back === "previous" ? Navigator.pop() : Navigator.go("/")
        }
        Label {
            objectName: "forumTitle"
            text: bar.title
            color: AppTheme.textOnBrand
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            horizontalAlignment: bar.centreTitle && bar.wide ? Text.AlignHCenter : Text.AlignLeft
            Layout.fillWidth: true
            Layout.leftMargin: AppTheme.space2
        }
        Row {
            id: trailing
            spacing: AppTheme.space1
        }
    }
}
