import QtQuick
import QtQuick.Layouts
import Studyquill

// "/login": e-mail and password; a local account signs in without a connection.
AuthFrame {
    objectName: "login"
    title: "Login"

    LoginForm { id: loginForm }

    FormField {
        initialFocus: true
        form: loginForm
        name: "email"
        label: "Email address"
        inputHints: Qt.ImhEmailCharactersOnly
    }
    FormField { form: loginForm; name: "password"; label: "Password"; hidden: true }
    LinkText {
        objectName: "forgotPasswordLink"
        text: "Forgot Password?"
        bold: true
        Layout.alignment: Qt.AlignRight
        onClicked: Navigator.push("/forgot-password")
    }
    SubmitButton { form: loginForm }
}
