import QtQuick
import Studyquill

// "/forgot-password": the service e-mails a numeric reset code.
AuthFrame {
    objectName: "forgotPassword"
    title: "Forgot Password"
    narrowTitleSize: AppTheme.fontHeadlineLarge
    subtitle: "Enter the e-mail address of your account and we will send you a reset code."

    ForgotPasswordForm { id: forgotForm }

    FormField {
        initialFocus: true
        form: forgotForm
        name: "email"
        label: "Email address"
        inputHints: Qt.ImhEmailCharactersOnly
    }
    SubmitButton { form: forgotForm }
}
