pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The chapters of one subject's notes or one novel's summaries, asked for when the card is built:
// a loading animation while they come, nothing when there are none, else a card per chapter.
ColumnLayout {
    id: list

    property alias source: chapters.source
    property alias row: chapters.row

    spacing: AppTheme.space2

    ReadingChapters { id: chapters }

    BusyIndicator {
        visible: chapters.loading
        running: visible
        Accessible.name: "Loading the chapters"
        Layout.alignment: Qt.AlignHCenter
    }

    Repeater {
        model: chapters
        delegate: ReadingCard {
            id: chapter
            required property int index
            objectName: "chapterCard" + index
            required property string heading
            required property string topic
            required property string markdown
            title: heading
            subtitle: topic
            color: AppTheme.inset
            Layout.fillWidth: true

            MarkdownText {
                width: parent.width
                markdown: chapter.open ? chapter.markdown : ""
            }
        }
    }
}
