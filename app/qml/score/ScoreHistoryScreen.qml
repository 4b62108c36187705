import Studyquill

// "/utme/history"
ScoreHistory {
    objectName: "scoreHistoryScreen"
    track: "utme"
    title: "Score History"
    backRoute: "/utme"
    image: AppTheme.assets + "images/utme.svg"
}
