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
    readonly property color card: dark ? "#2a2a2a" : "#ffffff"
    readonly property color text: dark ? "#f5f5f5" : "#111111"
    readonly property color mutedText: dark ? "#bdbdbd" : "#5f6368"
    readonly property color titleMedium: "#ffffff"
    readonly property color titleSmall: "#000000"
    readonly property color icon: "#ffffff"
    readonly property color primaryIcon: dark ? "#000000" : "#185016"

    readonly property int themeAnimationMs: 200
    readonly property string fontFamily: "Poppins"
}
