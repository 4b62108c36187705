import QtQuick
import QtQuick.Layouts
import Studyquill

// "/comment-form": a new comment on a post, or the comment handed over to edit.
ForumFormPage {
    id: screen

    required property comment argument

    objectName: "commentEditScreen"
    form: commentForm

    CommentForm {
        id: commentForm
        comment: screen.argument
    }

    ForumField { form: commentForm; name: "content"; label: "Content"; lines: 10 }
    PicturePicker { form: commentForm }
    PrimaryButton {
        objectName: "submitComment"
        text: commentForm.buttonText
        enabled: !commentForm.submitting
        onClicked: commentForm.submit()
        Layout.fillWidth: true
    }
}
