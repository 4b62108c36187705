import Studyquill

// "/utme/statistics"
StatisticsScreen {
    objectName: "utmeStatisticsScreen"
    track: "utme"
    backRoute: "/utme"
    stats: StatsProvider
    image: AppTheme.assets + "images/utme.svg"
}
