import QtQuick
import Studyquill

// Flips between the light and the dark theme: dark-mode icon in dark mode, light-mode icon
// in light mode.
IconButton {
    objectName: "themeButton"
    label: AppTheme.dark ? "Switch to light mode" : "Switch to dark mode"
    iconName: AppTheme.dark ? "dark_mode" : "light_mode"
    iconColor: AppTheme.themeButtonIcon
    fill: AppTheme.themeButtonFill
    onClicked: ThemeProvider.toggle()
}
