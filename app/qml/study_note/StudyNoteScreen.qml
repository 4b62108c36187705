pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Studyquill

// "/study-note": one card per subject with study notes, each holding its chapters.
ReadingPage {
    objectName: "studyNoteScreen"
    title: "Study Notes"
    backRoute: "/"
    loaded: StudyNoteProvider.loaded
    offline: StudyNoteProvider.offline
    count: StudyNoteProvider.subjects.length

    Repeater {
        model: StudyNoteProvider.subjects
        delegate: ReadingCard {
            id: subjectCard
            required property int index
            objectName: "readingCard" + index
            required property subject modelData
            title: modelData.name
            letter: modelData.name.length > 0 ? modelData.name.charAt(0) : ""
            Layout.fillWidth: true

            ChapterList {
                width: parent.width
                source: ReadingChapters.StudyNotes
                row: subjectCard.index
            }
        }
    }
}
