import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The app bar of a track's screens: a back button on narrow windows, the track's picture or
// icon, the title, and the theme button.
Rectangle {
    id: bar

    required property string title
    // Where the back button leads ("/", "/utme", ...); empty: back to the screen before.
    required property string backRoute
    property url image
    property string iconName
    readonly property bool wide: Constants.isWide(width)

    implicitHeight: 64
    color: AppTheme.appBar

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: bar.wide ? AppTheme.space8 : AppTheme.space2
        anchors.rightMargin: AppTheme.space4
        spacing: AppTheme.space3
        IconButton {
            objectName: "trackBack"
            visible: !bar.wide
            label: "Back"
            iconName: "arrow_back"
            iconColor: AppTheme.textOnBrand
            onClicked: bar.backRoute.length > 0 ? Navigator.go(bar.backRoute) : Navigator.pop()
        }
        Image {
            visible: bar.iconName.length === 0
            source: bar.image
            sourceSize.width: 64
            sourceSize.height: 64
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            Accessible.ignored: true
        }
        AppIcon {
            visible: bar.iconName.length > 0
            name: bar.iconName
            color: AppTheme.textOnBrand
            size: 28
        }
        Label {
            objectName: "trackTitle"
            text: bar.title
            color: AppTheme.textOnBrand
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        ThemeButton {
            place: "top bar"
            fill: AppTheme.themeButtonFillOnBar
            iconColor: AppTheme.themeButtonIconOnBar
        }
    }
}
