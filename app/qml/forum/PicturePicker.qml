import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The picked picture's 80 × 80 preview ("No image selected" when none) and the button that
// chooses one through the platform's picture chooser.
ColumnLayout {
    id: picker

    // A PostForm or a CommentForm.
    required property var form
    readonly property string error: form.errors["image"] ?? ""

    spacing: AppTheme.space2

    RowLayout {
        spacing: AppTheme.space4
        Rectangle {
            implicitWidth: 80
            implicitHeight: 80
            radius: 8
            color: AppTheme.inset
            border.color: AppTheme.controlBorder
            Image {
                anchors.fill: parent
                anchors.margins: 1
                visible: picker.form.preview.toString().length > 0
                source: picker.form.preview
                fillMode: Image.PreserveAspectCrop
                sourceSize.width: 160
                sourceSize.height: 160
                Accessible.role: Accessible.Graphic
                Accessible.name: "Chosen picture"
            }
            Label {
                anchors.fill: parent
                anchors.margins: AppTheme.space1
                visible: picker.form.preview.toString().length === 0
                text: "No image selected"
                color: AppTheme.mutedText
                font.pixelSize: AppTheme.fontCaption
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
        PrimaryButton {
            objectName: "addImage"
            text: "Add Image (Optional)"
            fill: AppTheme.controlFill
            ink: AppTheme.text
            implicitHeight: 44
            leftPadding: AppTheme.space4
            rightPadding: AppTheme.space4
            onClicked: picker.form.pickPicture()
        }
    }
    Label {
        objectName: "imageError"
        visible: picker.error.length > 0
        text: picker.error
        color: AppTheme.error
        font.pixelSize: AppTheme.fontSmall
    }
}
