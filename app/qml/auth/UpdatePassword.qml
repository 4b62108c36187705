import QtQuick
import Studyquill

// "/update-password": the signed-in user's current password and a new one.
AuthFrame {
    objectName: "updatePassword"
    title: "Update Password"

    UpdatePasswordForm { id: updateForm }

    FormField {
        initialFocus: true
        form: updateForm
        name: "current"
        label: "Current Password"
        hidden: true
    }
    FormField { form: updateForm; name: "password"; label: "Password"; hidden: true }
    FormField { form: updateForm; name: "confirmPassword"; label: "Confirm Password"; hidden: true }
    SubmitButton { form: updateForm }
}
