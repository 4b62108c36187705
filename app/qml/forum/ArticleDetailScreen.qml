pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// "/article-details": one post with its picture and its comments, at most 800 wide. User text
// is plain text throughout.
Rectangle {
    id: screen

    required property article argument

    objectName: "articleDetailScreen"
    color: AppTheme.page
    Accessible.name: "Discussion | Post"

    ArticleDetailState {
        id: postState
        article: screen.argument
        onFinished: {
            deleteQuestion.close()
            blockQuestion.close()
            commentQuestion.close()
            reportDialog.close()
        }
    }

    ForumAppBar {
        id: appBar
        width: parent.width
        title: "Discussion | Post"
        IconButton {
            objectName: "editPost"
            visible: postState.canEdit
            label: "Edit post"
            iconName: "edit"
            iconColor: AppTheme.textOnBrand
            ringColor: AppTheme.focusRingOnBrand
            onClicked: postState.edit()
        }
        IconButton {
            objectName: "deletePost"
            visible: postState.canDelete
            label: "Delete post"
            iconName: "delete"
            iconColor: AppTheme.textOnBrand
            ringColor: AppTheme.focusRingOnBrand
            onClicked: deleteQuestion.open()
        }
    }

    Flickable {
        id: scroller
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentHeight: body.implicitHeight + 2 * AppTheme.space6 + 72
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { Accessible.name: "Scroll the post" }

        ColumnLayout {
            id: body
            x: (screen.width - width) / 2
            y: AppTheme.space6
            width: Math.min(800, screen.width - 2 * AppTheme.space4)
            spacing: AppTheme.space3

            TextEdit {
                objectName: "postTitle"
                text: postState.article.title
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                color: AppTheme.text
                selectionColor: AppTheme.accent
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontHeadline
                font.weight: Font.DemiBold
                Accessible.role: Accessible.Heading
                Accessible.name: text
                Layout.fillWidth: true
            }
            Label {
                text: postState.meta
                textFormat: Text.PlainText
                color: AppTheme.mutedText
                font.pixelSize: AppTheme.fontSmall
            }
            ForumPicture {
                track: "article"
                name: postState.article.image
                Layout.fillWidth: true
            }
            TextEdit {
                objectName: "postContent"
                text: postState.article.content
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                color: AppTheme.text
                selectionColor: AppTheme.accent
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontLarge
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Layout.fillWidth: true
            }
            RowLayout {
                visible: postState.canReport || postState.canBlock
                spacing: AppTheme.space3
                PrimaryButton {
                    objectName: "reportPost"
                    leftPadding: AppTheme.space4
                    rightPadding: AppTheme.space4
                    visible: postState.canReport
                    text: "Report"
                    implicitHeight: 40
                    fill: AppTheme.controlFill
                    ink: AppTheme.text
                    onClicked: reportDialog.openFor(-1)
                }
                PrimaryButton {
                    objectName: "blockAuthor"
                    leftPadding: AppTheme.space4
                    rightPadding: AppTheme.space4
                    visible: postState.canBlock
                    text: "Block"
                    implicitHeight: 40
                    fill: AppTheme.danger
                    onClicked: blockQuestion.open()
                }
            }
            Label {
                text: "Comments"
                color: AppTheme.text
                font.pixelSize: AppTheme.fontSection
                font.weight: Font.DemiBold
                Accessible.role: Accessible.Heading
                Layout.topMargin: AppTheme.space4
            }
            Repeater {
                model: postState.comments
                delegate: CommentItem {
                    Layout.fillWidth: true
                    onReport: (row) => reportDialog.openFor(row)
                    onBlock: blockQuestion.open()
                    onEdit: (row) => postState.editComment(row)
                    onRemove: (row) => {
                        postState.pickComment(row)
                        commentQuestion.open()
                    }
                }
            }
        }
    }

    RoundButton {
        id: addButton
        objectName: "addComment"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: AppTheme.space5
        width: 56
        height: 56
        focusPolicy: Qt.StrongFocus
        Accessible.name: "Add a comment"
        Accessible.onPressAction: clicked()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: postState.addComment()
        background: Rectangle { radius: 28; color: AppTheme.primaryButton }
        contentItem: AppIcon { name: "add"; size: 26; color: AppTheme.textOnBrand }
        FocusRing { shown: addButton.visualFocus; controlRadius: 28 }
    }

    ReportDialog { id: reportDialog; detail: postState }
    ForumQuestion {
        id: deleteQuestion
        objectName: "deletePostQuestion"
        question: "Are you sure you want to delete this article?"
        noText: "Cancel"
        workingText: "Deleting article..."
        working: postState.working
        onAccepted: postState.deletePost()
    }
    ForumQuestion {
        id: commentQuestion
        objectName: "deleteCommentQuestion"
        question: "Are you sure you want to delete this comment?"
        noText: "Cancel"
        workingText: "Deleting comment..."
        working: postState.working
        onAccepted: postState.deleteComment()
    }
    ForumQuestion {
        id: blockQuestion
        objectName: "blockQuestion"
        question: postState.blockQuestion
        workingText: "Blocking user..."
        working: postState.working
        onAccepted: postState.block()
    }
}
