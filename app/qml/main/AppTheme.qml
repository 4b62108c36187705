pragma Singleton
import QtQuick
import Studyquill

// The colours of the light and dark themes, chosen by ThemeProvider's mode.
QtObject {
    readonly property bool dark: ThemeProvider.mode === 1

    readonly property color primary: dark ? "#e5131313" : "#185016"
    readonly property color primaryLight: "#ffffff"
    readonly property color primaryDark: dark ? "#000000" : "#185016"
    readonly property color seed: "#f44336"
    readonly property color surface: dark ? "#757575" : "#f3f4f6"
    readonly property color background: dark ? "#1c1c1c" : "#f3f4f6"
    readonly property color card: dark ? "#1f1f1f" : "#ffffff"
    readonly property color text: dark ? "#f5f5f5" : "#111111"
    readonly property color mutedText: dark ? "#bdbdbd" : "#5f6368"
    readonly property color titleMedium: "#ffffff"
    readonly property color titleSmall: "#000000"
    readonly property color icon: "#ffffff"
    readonly property color primaryIcon: dark ? "#000000" : "#185016"
    // Headings and marks that follow the theme: green on light, pale green on dark.
    readonly property color accent: dark ? "#81c784" : "#185016"

    // Page backgrounds of the dashboards: the primary-dark colour in dark mode, grey 100 in light.
    readonly property color page: dark ? primaryDark : "#f5f5f5"
    // The side bar and the app bars of the screens.
    readonly property color sideBar: dark ? "#121212" : "#ffffff"
    readonly property color divider: dark ? "#2e2e2e" : "#e0e0e0"
    // Error text, and the background of error notices and destructive buttons.
    readonly property color error: dark ? "#ffb4ab" : "#ba1a1a"
    readonly property color errorStrong: "#b3261e"
    readonly property color errorPale: dark ? "#3b1a1a" : "#ffebee"
    readonly property color success: "#185016"
    // Icons of the drawer rows: white in dark mode, the primary icon colour in light mode.
    readonly property color drawerIcon: dark ? "#ffffff" : primaryIcon
    readonly property color paleYellow: "#fff8e1"

    // Our pictures, compiled into the module.
    readonly property string assets: "qrc:/qt/qml/Studyquill/assets/"

    readonly property int themeAnimationMs: 200
    readonly property string fontFamily: "Poppins"
}
