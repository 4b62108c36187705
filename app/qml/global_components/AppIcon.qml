import QtQuick
import Studyquill

// One of our monochrome icons in a given colour.
Image {
    id: icon

    property string name
    property color color: AppTheme.text
    property real size: 24

    width: size
    height: size
    implicitWidth: size
    implicitHeight: size
    sourceSize.width: Math.ceil(size * 2)
    sourceSize.height: Math.ceil(size * 2)
    fillMode: Image.PreserveAspectFit
    source: name.length > 0 ? Icons.source(name, color) : ""
    Accessible.ignored: true
}
