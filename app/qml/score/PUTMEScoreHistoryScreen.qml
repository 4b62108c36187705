import Studyquill

// "/post-utme/history"
ScoreHistory {
    objectName: "putmeScoreHistoryScreen"
    track: "putme"
    title: "Score History"
    backRoute: "/post-utme"
    iconName: "institution"
}
