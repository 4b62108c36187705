import Studyquill

// "/utme": the UTME track's home.
TrackHome {
    objectName: "utmeScreen"
    title: "UTME"
    image: AppTheme.assets + "images/utme.svg"
    UTMEMenu {}
    RecentScores { track: "utme" }
}
