import QtQuick
import QtQuick.Layouts
import Studyquill

// "/login": e-mail and password; a local account signs in without a connection.
AuthFrame {
    id: login

    objectName: "login"
    title: "Login"
    subtitle: "Welcome back. Sign in to continue where you stopped."

    LoginForm { id: loginForm }

    // Back from a password reset the e-mail is filled in: the password is what is left to type.
    readonly property bool emailCarried: loginForm.initialValue("email").length > 0

    FormField {
        initialFocus: !login.emailCarried
        form: loginForm
        name: "email"
        label: "Email address"
        inputHints: Qt.ImhEmailCharactersOnly
    }
    FormField {
        initialFocus: login.emailCarried
        form: loginForm
        name: "password"
        label: "Password"
        hidden: true
    }
    LinkText {
        objectName: "forgotPasswordLink"
        text: "Forgot Password?"
        bold: true
        Layout.alignment: Qt.AlignRight
        onClicked: loginForm.forgotPassword()
    }
    SubmitButton { form: loginForm }
}
