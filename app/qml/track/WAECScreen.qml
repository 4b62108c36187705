import Studyquill

// "/waec": the WAEC track's home.
TrackHome {
    objectName: "waecScreen"
    title: "WAEC"
    image: AppTheme.assets + "images/waec.svg"
    WAECMenu {}
    RecentScores { track: "waec" }
}
