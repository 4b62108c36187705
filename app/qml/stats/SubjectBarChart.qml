import QtQuick
import QtCharts
import Studyquill

// Bars of one figure per subject, each labelled with its value; subject names under the bars.
ChartView {
    id: chart

    // [{name, <valueRole>}]
    property var points: []
    property string valueRole: "score"
    property string seriesName
    property string unit
    property real maximum: 100

    antialiasing: true
    legend.visible: false
    backgroundColor: AppTheme.card
    theme: AppTheme.dark ? ChartView.ChartThemeDark : ChartView.ChartThemeLight
    animationOptions: ChartView.NoAnimation
    Accessible.role: Accessible.Chart
    Accessible.name: seriesName + ": " + points.map(p => p.name + " " + p[valueRole] + unit).join(", ")

    function highest() {
        let top = 0
        for (const point of points)
            top = Math.max(top, point[valueRole])
        return top
    }

    BarSeries {
        id: series
        name: chart.seriesName
        labelsVisible: true
        labelsPosition: AbstractBarSeries.LabelsInsideEnd
        labelsFormat: "@value" + chart.unit
        axisX: BarCategoryAxis {
            categories: chart.points.map(p => p.name)
            labelsColor: AppTheme.text
            labelsFont.pixelSize: 11
        }
        axisY: ValuesAxis {
            min: 0
            max: Math.max(chart.maximum, Math.ceil(chart.highest() * 1.15 / 10) * 10)
            labelFormat: "%.0f"
            labelsColor: AppTheme.text
        }
        BarSet {
            label: chart.seriesName
            values: chart.points.map(p => p[chart.valueRole])
            color: "#4caf50"
            borderColor: "#4caf50"
            labelColor: "#ffffff"
            labelFont.pixelSize: 12
            labelFont.weight: Font.DemiBold
        }
    }
}
