import Studyquill

// The putme track's menu.
MenuGrid {
    track: "putme"
}
