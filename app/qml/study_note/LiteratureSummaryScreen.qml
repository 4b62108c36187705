pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Studyquill

// "/literature-summary": one card per prescribed novel with its cover, each holding its chapters.
ReadingPage {
    objectName: "literatureSummaryScreen"
    title: "Literature Summary"
    backRoute: "/utme"
    loaded: LiteratureSummaryProvider.loaded
    offline: LiteratureSummaryProvider.offline
    count: LiteratureSummaryProvider.literatures.length

    Repeater {
        model: LiteratureSummaryProvider.literatures
        delegate: ReadingCard {
            id: novelCard
            required property int index
            objectName: "readingCard" + index
            required property literature modelData
            title: modelData.name
            subtitle: modelData.author + " - " + modelData.year
            cover: AppTheme.assets + modelData.cover
            Layout.fillWidth: true

            ChapterList {
                width: parent.width
                source: ReadingChapters.Summaries
                row: novelCard.index
            }
        }
    }
}
