import QtQuick
import QtCharts
import Studyquill

// The daily average score over the last 30 days: a line through one marked point per day.
ChartView {
    id: chart

    // [{date (ms), day, score}]
    property var points: []

    antialiasing: true
    legend.visible: false
    // Our own colours rather than a chart theme's, which would paint its own background.
    backgroundColor: AppTheme.card
    backgroundRoundness: 0
    animationOptions: ChartView.SeriesAnimations
    animationDuration: 300
    Accessible.role: Accessible.Chart
    Accessible.name: "Last 30 Days Score: " + points.map(p => p.day + " " + p.score).join(", ")

    onPointsChanged: fill()
    Component.onCompleted: fill()

    function fill() {
        line.clear()
        dots.clear()
        for (const point of points) {
            line.append(point.date, point.score)
            dots.append(point.date, point.score)
        }
    }

    readonly property real dayMs: 24 * 60 * 60 * 1000
    // Local midnight today; the window is today and the 29 days before it.
    readonly property real today: {
        const now = new Date()
        return new Date(now.getFullYear(), now.getMonth(), now.getDate()).getTime()
    }
    // Half a day either side of the window, so that the first and the last day's dots and values
    // are whole, and 30 days between the outer ticks, so that every tick falls on a date (at
    // noon): six dates six days apart, or on a phone four dates ten days apart, whole.
    DateTimeAxis {
        id: days
        format: "MMM d"
        tickCount: chart.width < 360 ? 4 : 6
        labelsColor: AppTheme.text
        labelsFont.pixelSize: 12
        color: AppTheme.divider
        gridLineColor: AppTheme.divider
        min: new Date(chart.today - 29.5 * chart.dayMs)
        max: new Date(chart.today + 0.5 * chart.dayMs)
    }
    ValuesAxis {
        id: scores
        min: 0
        max: 100
        labelFormat: "%.0f"
        tickCount: 5
        labelsColor: AppTheme.text
        labelsFont.pixelSize: 12
        color: AppTheme.divider
        gridLineColor: AppTheme.divider
    }
    LineSeries {
        id: line
        name: "Last 30 Days Score"
        axisX: days
        axisY: scores
        color: "#4caf50"
        width: 3
    }
    ScatterSeries {
        id: dots
        name: "Last 30 Days Score"
        axisX: days
        axisY: scores
        color: "#4caf50"
        borderColor: "#4caf50"
        markerSize: 10
        pointLabelsVisible: true
        pointLabelsFormat: "@yPoint"
        pointLabelsColor: AppTheme.text
        pointLabelsFont.pixelSize: 12
        pointLabelsFont.weight: Font.DemiBold
        pointLabelsClipping: false
    }
}
