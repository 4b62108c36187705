import Studyquill

// The utme track's menu.
MenuGrid {
    track: "utme"
}
