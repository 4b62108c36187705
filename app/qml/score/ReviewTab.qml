pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Studyquill

// The review of one subject of a session: its answers, or the indicator while they load.
Item {
    id: tab

    required property string track
    required property string scoreId
    required property int subjectId
    property string subjectName

    ReviewList {
        id: review
        track: tab.track
        scoreId: tab.scoreId
        subjectId: tab.subjectId
        dark: AppTheme.dark
        Component.onCompleted: load()
    }

    LineScaleIndicator {
        objectName: "reviewLoading"
        anchors.horizontalCenter: parent.horizontalCenter
        y: tab.height / 4
        visible: review.loading
    }

    ListView {
        id: list
        objectName: "reviewList"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(700, tab.width - 2 * AppTheme.space3)
        visible: !review.loading
        clip: true
        spacing: AppTheme.space3
        topMargin: AppTheme.space3
        bottomMargin: AppTheme.space3
        model: review
        boundsBehavior: Flickable.StopAtBounds
        Accessible.role: Accessible.List
        Accessible.name: "Answers of " + tab.subjectName
        delegate: ReviewCard {
            id: entry
            required property var answer
            required property string article
            required property int time
            required property int questionId
            required property string explanation
            width: ListView.view.width
            track: tab.track
            subjectId: tab.subjectId
            onOpenDetails: {
                details.answer = entry.answer
                details.topic = entry.topic
                details.time = entry.time
                details.image = entry.image
                details.table = entry.table
                details.article = entry.article
                details.text = entry.text
                details.explanation = entry.explanation
                details.questionId = entry.questionId
                details.open()
            }
        }
    }

    AnswerDetailDialog {
        id: details
        track: tab.track
        subjectId: tab.subjectId
    }
}
