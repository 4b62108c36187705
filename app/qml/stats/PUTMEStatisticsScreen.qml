import Studyquill

// "/post-utme/statistics"
StatisticsScreen {
    objectName: "putmeStatisticsScreen"
    track: "putme"
    backRoute: "/post-utme"
    stats: StatsPUTMEProvider
    iconName: "institution"
    timeDialogTitle: "Average time by subjects (Seconds)"
    topicDialogTitle: "Average score by topics"
}
