import Studyquill

// "/post-utme/score/details"
ScoreDetails {
    required property score argument
    objectName: "putmeScoreDetailScreen"
    track: "putme"
    title: "Score Details - " + argument.institution_short_name
    session: argument
}
