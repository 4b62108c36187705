import Studyquill

// "/utme/score/details": the review of one UTME session.
ScoreDetails {
    required property score argument
    objectName: "scoreDetailScreen"
    track: "utme"
    title: "Score Details"
    session: argument
}
