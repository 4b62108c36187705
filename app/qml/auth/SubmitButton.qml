import QtQuick
import QtQuick.Layouts
import Studyquill

// The main button of a form: disabled with its busy label while the form is sent.
PrimaryButton {
    id: button

    required property AuthForm form

    objectName: "submitButton"
    text: form.buttonText
    enabled: !form.busy
    Layout.fillWidth: true
    Layout.topMargin: AppTheme.space2
    Layout.bottomMargin: 100
    onClicked: form.submit()
}
