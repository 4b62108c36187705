import QtQuick
import Studyquill

// Flips between the light and the dark theme: dark-mode icon in dark mode, light-mode icon
// in light mode.
IconButton {
    // Where the button sits when there are two on the screen ("settings"), so that their names
    // differ.
    property string place
    objectName: "themeButton"
    label: (AppTheme.dark ? "Switch to light mode" : "Switch to dark mode")
           + (place.length > 0 ? " (" + place + ")" : "")
    iconName: AppTheme.dark ? "dark_mode" : "light_mode"
    iconColor: AppTheme.themeButtonIcon
    fill: AppTheme.themeButtonFill
    onClicked: ThemeProvider.toggle()
}
