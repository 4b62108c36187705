import QtQuick
import QtQuick.Controls
import Studyquill

// A screen whose route takes a record, declared with its value type.
Label {
    required property subject argument

    objectName: "recordProbe"
    text: argument.name
}
