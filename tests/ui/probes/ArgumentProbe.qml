import QtQuick
import QtQuick.Controls
import Studyquill

// A screen whose route takes a map: shows the argument it was built with.
Label {
    required property var argument

    objectName: "argumentProbe"
    text: JSON.stringify(argument)
}
