import Studyquill

// "/waec/statistics"
StatisticsScreen {
    objectName: "waecStatisticsScreen"
    track: "waec"
    backRoute: "/waec"
    stats: StatsWAECProvider
    summaryName: "waec"
    image: AppTheme.assets + "images/waec.svg"
}
