import QtQuick
import QtQuick.Controls
import Studyquill

// A screen with a deliberate fault: it reads a theme colour that does not exist.
Label {
    objectName: "brokenScreen"
    text: "Broken"
    color: AppTheme.noSuchColour.toString()
}
