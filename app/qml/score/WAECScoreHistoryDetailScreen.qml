import Studyquill

// "/waec/score/details"
ScoreDetails {
    required property score argument
    objectName: "waecScoreDetailScreen"
    track: "waec"
    title: "Score Details"
    image: AppTheme.assets + "images/waec.svg"
    session: argument
}
