import QtQuick
import QtQuick.Layouts
import Studyquill

// "/forgot-password": the service e-mails a numeric reset code.
AuthFrame {
    objectName: "forgotPassword"
    title: "Forgot Password"
    narrowTitleSize: 27

    ForgotPasswordForm { id: forgotForm }

    Text {
        text: "Enter the e-mail address of your account and we will send you a reset code."
        color: AppTheme.mutedText
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    FormField {
        initialFocus: true
        form: forgotForm
        name: "email"
        label: "Email address"
        inputHints: Qt.ImhEmailCharactersOnly
    }
    SubmitButton { form: forgotForm }
}
