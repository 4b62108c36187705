import QtQuick
import QtQuick.Layouts
import Studyquill

// "/article-form": a new post, or the post handed over to edit.
ForumFormPage {
    id: screen

    required property article argument

    objectName: "articleEditScreen"
    form: postForm

    PostForm {
        id: postForm
        article: screen.argument
    }

    ForumField { form: postForm; name: "title"; label: "Title" }
    ForumField { form: postForm; name: "content"; label: "Content"; lines: 10 }
    PicturePicker { form: postForm }
    PrimaryButton {
        objectName: "submitPost"
        text: postForm.buttonText
        enabled: !postForm.submitting
        onClicked: postForm.submit()
        Layout.fillWidth: true
    }
}
