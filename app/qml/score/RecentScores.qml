pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// "Recent Scores" of a track's home: up to three cards of the signed-in user's latest sessions,
// nothing while loading or when there are none.
ColumnLayout {
    id: section

    required property string track

    objectName: "recentScores"
    visible: UserProvider.signedIn && !recent.loading && recent.count > 0
    spacing: AppTheme.space2
    Layout.fillWidth: true

    ScoreSessionList {
        id: recent
        track: section.track
        recent: true
        Component.onCompleted: load()
    }
    Connections {
        target: UserProvider
        function onChanged() { recent.load() }
    }

    Label {
        text: "Recent Scores"
        color: AppTheme.text
        font.pixelSize: AppTheme.fontSection
        font.weight: Font.DemiBold
        Accessible.role: Accessible.Heading
        Layout.topMargin: AppTheme.space4
    }
    Rectangle { color: AppTheme.divider; implicitHeight: 1; Layout.fillWidth: true }
    Repeater {
        model: recent
        ColumnLayout {
            id: entry
            required property int index
            required property string timeAgo
            required property string badgeText
            required property color badgeColor
            required property color badgeTextColor
            required property string titleLine
            required property var chips
            spacing: AppTheme.space2
            Layout.fillWidth: true
            Rectangle {
                visible: entry.index > 0
                color: AppTheme.divider
                implicitHeight: 1
                Layout.fillWidth: true
            }
            ScoreItem {
                list: recent
                index: entry.index
                timeAgo: entry.timeAgo
                badgeText: entry.badgeText
                badgeColor: entry.badgeColor
                badgeTextColor: entry.badgeTextColor
                titleLine: entry.titleLine
                chips: entry.chips
                Layout.fillWidth: true
            }
        }
    }
}
