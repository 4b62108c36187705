import Studyquill

// The waec track's menu.
MenuGrid {
    track: "waec"
}
