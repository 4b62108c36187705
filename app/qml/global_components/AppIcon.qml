import QtQuick
import Studyquill

// One of our monochrome icons in a given colour.
Item {
    id: icon

    property string name
    property color color: AppTheme.text
    property real size: 24

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Image {
        anchors.centerIn: parent
        width: icon.size
        height: icon.size
        sourceSize.width: Math.ceil(icon.size * 2)
        sourceSize.height: Math.ceil(icon.size * 2)
        fillMode: Image.PreserveAspectFit
        source: icon.name.length > 0 ? Icons.source(icon.name, icon.color) : ""
    }
}
