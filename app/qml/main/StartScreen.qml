import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Studyquill

// The application frame: one window with the current theme, filled by the current screen.
ApplicationWindow {
    id: frame

    width: 1280
    height: 720
    visible: false
    font.family: AppTheme.fontFamily

    Material.theme: AppTheme.dark ? Material.Dark : Material.Light
    Material.primary: AppTheme.primary
    Material.accent: AppTheme.dark ? "#ef5350" : AppTheme.primary
    Material.background: AppTheme.background
    Material.foreground: AppTheme.text

    color: AppTheme.background
    Behavior on color {
        ColorAnimation { duration: AppTheme.themeAnimationMs }
    }

    // Replaced by the router once the route tables land; until then the home page is the screen.
    Loader {
        id: screen
        anchors.fill: parent
        source: "../dashboard/HomePage.qml"
    }
}
