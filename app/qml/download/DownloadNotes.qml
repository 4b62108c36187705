import QtQuick
import QtQuick.Controls
import Studyquill

// The two notes above the subject tiles.
Rectangle {
    id: box

    objectName: "downloadNotes"
    implicitHeight: lines.implicitHeight + 2 * AppTheme.space3
    radius: 8
    color: AppTheme.goodNoticeFill
    border.color: AppTheme.cardBorder

    Column {
        id: lines
        x: AppTheme.space3
        y: AppTheme.space3
        width: box.width - 2 * AppTheme.space3
        spacing: AppTheme.space1
        Label {
            width: parent.width
            text: "- NOTE: Please download subjects applicable to you to avoid performance issues"
            color: AppTheme.goodNoticeText
            font.pixelSize: AppTheme.fontSmall
            wrapMode: Text.Wrap
        }
        Label {
            width: parent.width
            text: "- NOTE: To load questions with images for the first time, internet connection is required. Subsequent load requires no internet connection"
            color: AppTheme.goodNoticeText
            font.pixelSize: AppTheme.fontSmall
            wrapMode: Text.Wrap
        }
    }
}
