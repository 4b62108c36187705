import QtQuick
import Studyquill

// "/question": UTME practice or the computer-based test.
SessionScreen {
    required property var argument
    track: "utme"
}
