import Studyquill

// "/post-utme": the post-UTME track's home.
TrackHome {
    objectName: "postUtmeScreen"
    title: "Post UTME"
    iconName: "institution"
    PUTMEMenu {}
    RecentScores { track: "putme" }
}
