import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Studyquill

// The application frame: one window with the current theme, filled by the router's screens,
// with the notice and the progress dialog above them.
ApplicationWindow {
    id: frame

    width: 1280
    height: 720
    visible: false
    title: "Studyquill"
    font.family: AppTheme.fontFamily

    Material.theme: AppTheme.dark ? Material.Dark : Material.Light
    Material.primary: AppTheme.primary
    Material.accent: AppTheme.accent
    Material.background: AppTheme.background
    Material.foreground: AppTheme.text

    color: AppTheme.background
    Behavior on color {
        ColorAnimation { duration: AppTheme.themeAnimationMs }
    }

    RouterView {
        anchors.fill: parent
    }

    // The notice, the progress dialog and the resume offer show nothing in the first frame; they
    // follow their state in C++, so built a frame later they show what was asked meanwhile. Named
    // by URL, their types are not even loaded until then.
    Loader {
        anchors.fill: parent
        active: FirstFrame.drawn
        source: "StartOverlays.qml"
    }
}
