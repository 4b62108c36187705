import QtQuick
import Studyquill

// "/reset-password": the e-mailed code and a new password.
AuthFrame {
    objectName: "resetPassword"
    title: "Reset Password"

    ResetPasswordForm { id: resetForm }

    FormField {
        initialFocus: true
        form: resetForm
        name: "code"
        label: "Reset Code"
        inputHints: Qt.ImhDigitsOnly
    }
    FormField { form: resetForm; name: "password"; label: "Password"; hidden: true }
    FormField { form: resetForm; name: "confirmPassword"; label: "Confirm Password"; hidden: true }
    SubmitButton { form: resetForm }
}
