import Studyquill

// "/waec/history"
ScoreHistory {
    objectName: "waecScoreHistoryScreen"
    track: "waec"
    title: "Scores"
    backRoute: "/waec"
    image: AppTheme.assets + "images/waec.svg"
}
