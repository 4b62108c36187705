import QtQuick
import Studyquill

// "/waec/question": WAEC objective questions, or theory questions with their model answers.
SessionScreen {
    required property var argument
    track: "waec"
}
