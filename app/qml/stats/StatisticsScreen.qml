import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// A track's "Perf. Analysis": the summary line and four charts, in a grid on wide windows and
// as tiles that open dialogs on narrow ones.
Rectangle {
    id: screen

    required property string track
    required property string backRoute
    required property StatsHolder stats
    property string summaryName: "UTME"
    property url image
    property string iconName
    // The dialog titles, which differ a little between the tracks.
    property string timeDialogTitle: "Average Time on Subjects (Seconds)"
    property string topicDialogTitle: "Average Score by Topics"
    readonly property bool wide: Constants.isWide(width)

    color: AppTheme.page
    Accessible.name: "Perf. Analysis"
    // The figures are filled again each time the screen opens.
    Component.onCompleted: stats.refresh()

    component GraphTextTitle: Label {
        color: AppTheme.text
        font.pixelSize: 14
        font.weight: Font.Bold
        horizontalAlignment: Text.AlignHCenter
        Layout.fillWidth: true
    }

    TrackAppBar {
        id: appBar
        width: parent.width
        title: "Perf. Analysis"
        backRoute: screen.backRoute
        image: screen.image
        iconName: screen.iconName
    }

    Flickable {
        id: page
        objectName: "statsPage"
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentHeight: column.implicitHeight + 2 * AppTheme.space4
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { Accessible.name: "Scroll the statistics" }

        ColumnLayout {
            id: column
            x: (page.width - width) / 2
            y: AppTheme.space4
            width: Math.min(800, page.width - 20)
            spacing: AppTheme.space4

            Label {
                objectName: "statsSummary"
                text: "Your average " + screen.summaryName + " score is <b>" + screen.stats.averageScore
                      + " </b>and average time spent on a question is <b>" + screen.stats.averageTime
                      + " </b>seconds"
                textFormat: Text.StyledText
                color: AppTheme.text
                font.pixelSize: AppTheme.fontLabel
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }

            GridLayout {
                objectName: "statsGrid"
                visible: screen.wide
                columns: 2
                rowSpacing: 8
                columnSpacing: 8
                Layout.fillWidth: true
                ColumnLayout {
                    Layout.preferredHeight: 370
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    SubjectBarChart {
                        objectName: "scoreChart"
                        points: screen.stats.scoreBySubject
                        seriesName: "Average Score By Subjects"
                        unit: "/100"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                    }
                    GraphTextTitle { text: "Average score by subjects" }
                }
                ColumnLayout {
                    Layout.preferredHeight: 370
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    SubjectBarChart {
                        objectName: "timeChart"
                        points: screen.stats.timeBySubject
                        valueRole: "time"
                        seriesName: "Average Time By Subjects"
                        unit: " secs"
                        maximum: 10
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                    }
                    GraphTextTitle { text: "Average time by subjects (Seconds)" }
                }
                StatTile {
                    objectName: "topicTile"
                    text: "Average Score (Topics)"
                    iconName: "topic"
                    onClicked: topicDialog.open()
                    Layout.preferredHeight: 370
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                }
                ColumnLayout {
                    Layout.preferredHeight: 370
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    DailyLineChart {
                        objectName: "dailyChart"
                        points: screen.stats.lastDays
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                    }
                    GraphTextTitle { text: "Last 30 days average score" }
                }
            }

            GridLayout {
                objectName: "statsTiles"
                visible: !screen.wide
                columns: 2
                rowSpacing: 8
                columnSpacing: 8
                Layout.maximumWidth: 600
                Layout.alignment: Qt.AlignHCenter
                Layout.fillWidth: true
                StatTile {
                    objectName: "scoreTile"
                    text: "Average Score (Subjects)"
                    iconName: "leaderboard"
                    onClicked: scoreDialog.open()
                    Layout.preferredHeight: 120
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                }
                StatTile {
                    objectName: "timeTile"
                    text: "Average Time (Subjects)"
                    iconName: "schedule"
                    onClicked: timeDialog.open()
                    Layout.preferredHeight: 120
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                }
                StatTile {
                    objectName: "topicTileNarrow"
                    text: "Average Score (Topics)"
                    iconName: "topic"
                    onClicked: topicDialog.open()
                    Layout.preferredHeight: 120
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                }
                StatTile {
                    objectName: "dailyTile"
                    text: "Average Score (Last 30 days)"
                    iconName: "calendar"
                    onClicked: dailyDialog.open()
                    Layout.preferredHeight: 120
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                }
            }
        }
    }

    ChartDialog {
        id: scoreDialog
        title: "Average score by subjects"
        SubjectBarChart {
            anchors.fill: parent
            points: screen.stats.scoreBySubject
            seriesName: "Average Score By Subjects"
            unit: "/100"
        }
    }
    ChartDialog {
        id: timeDialog
        title: screen.timeDialogTitle
        SubjectBarChart {
            anchors.fill: parent
            points: screen.stats.timeBySubject
            valueRole: "time"
            seriesName: "Average Time By Subjects"
            unit: " secs"
            maximum: 10
        }
    }
    ChartDialog {
        id: topicDialog
        objectName: "topicDialog"
        title: screen.topicDialogTitle
        TopicTables {
            anchors.fill: parent
            sections: screen.stats.topicSections
        }
    }
    ChartDialog {
        id: dailyDialog
        title: "Last 30 days average score"
        DailyLineChart {
            anchors.fill: parent
            points: screen.stats.lastDays
        }
    }
}
