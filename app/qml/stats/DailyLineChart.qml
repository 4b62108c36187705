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
    backgroundColor: AppTheme.card
    theme: AppTheme.dark ? ChartView.ChartThemeDark : ChartView.ChartThemeLight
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
    DateTimeAxis {
        id: days
        format: "MMM d"
        tickCount: 5
        labelsColor: AppTheme.text
        min: new Date((chart.points.length > 0 ? chart.points[0].date : Date.now()) - chart.dayMs)
        max: new Date((chart.points.length > 0 ? chart.points[chart.points.length - 1].date
                                               : Date.now()) + chart.dayMs)
    }
    ValuesAxis {
        id: scores
        min: 0
        max: 100
        labelFormat: "%.0f"
        labelsColor: AppTheme.text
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
        pointLabelsClipping: false
    }
}
