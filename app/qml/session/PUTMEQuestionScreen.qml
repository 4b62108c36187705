import QtQuick
import Studyquill

// "/putme-question": a post-UTME screening test.
SessionScreen {
    required property var argument
    track: "putme"
}
