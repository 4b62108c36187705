import QtQuick
import QtCharts
import Studyquill

// One figure per subject as horizontal bars: the subjects' names beside their bars, where a
// long name has room on two lines, and each bar's value at its end. The value axis is left out
// and runs past the top figure, so that every value fits beside its bar, even on a phone.
ChartView {
    id: chart

    // [{name, axisLabel, <valueRole>}], drawn top to bottom in this order
    property var points: []
    property string valueRole: "score"
    property string seriesName
    property string unit
    // The least the value axis runs to (a score's 100).
    property real maximum: 100

    antialiasing: true
    legend.visible: false
    // Our own colours rather than a chart theme's, which would paint its own background.
    backgroundColor: AppTheme.card
    backgroundRoundness: 0
    animationOptions: ChartView.NoAnimation
    Accessible.role: Accessible.Chart
    Accessible.name: seriesName + ": " + points.map(p => p.name + " " + p[valueRole] + unit).join(", ")

    function highest() {
        let top = 0
        for (const point of points)
            top = Math.max(top, point[valueRole])
        return top
    }

    // A horizontal bar series draws its first category at the bottom.
    readonly property var bottomUp: points.slice().reverse()

    HorizontalBarSeries {
        id: series
        name: chart.seriesName
        barWidth: 0.6
        labelsVisible: true
        labelsPosition: AbstractBarSeries.LabelsOutsideEnd
        labelsFormat: "@value" + chart.unit
        axisY: BarCategoryAxis {
            categories: chart.bottomUp.map(p => p.axisLabel)
            labelsColor: AppTheme.text
            labelsFont.pixelSize: 12
            color: AppTheme.divider
            gridVisible: false
        }
        axisX: ValuesAxis {
            min: 0
            // Room for the longest value text beside the longest bar.
            max: Math.max(chart.maximum, chart.highest()) * 1.5
            visible: false
        }
        BarSet {
            label: chart.seriesName
            values: chart.bottomUp.map(p => p[chart.valueRole])
            color: "#4caf50"
            borderColor: "#4caf50"
            labelColor: AppTheme.dark ? "#ffffff" : "#000000"
            labelFont.pixelSize: 12
            labelFont.weight: Font.DemiBold
        }
    }
}
