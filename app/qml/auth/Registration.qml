import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// "/register": a new account; taken user names and e-mails show under their fields.
AuthFrame {
    objectName: "registration"
    title: "Sign Up"
    subtitle: "Create your account to practise UTME, WAEC and post-UTME questions."

    RegistrationForm { id: registrationForm }

    FormField {
        initialFocus: true
        form: registrationForm
        name: "name"
        label: "Full Name"
    }
    FormField {
        form: registrationForm
        name: "username"
        label: "Username"
        conflict: registrationForm.usernameTaken
    }
    FormField {
        form: registrationForm
        name: "email"
        label: "Email address"
        inputHints: Qt.ImhEmailCharactersOnly
        conflict: registrationForm.emailTaken
    }
    FormField { form: registrationForm; name: "password"; label: "Password"; hidden: true }
    FormField {
        form: registrationForm
        name: "confirmPassword"
        label: "Confirm password"
        hidden: true
    }
    Flow {
        spacing: 0
        Layout.fillWidth: true
        Label {
            text: "By registering, you accept our "
            color: AppTheme.mutedText
            font.pixelSize: AppTheme.fontSmall
            topPadding: AppTheme.space0_5
        }
        LinkText {
            objectName: "registerTermsLink"
            text: "Terms "
            bold: true
            onClicked: Links.open(Links.site("/terms"))
        }
        Label {
            text: "and "
            color: AppTheme.mutedText
            font.pixelSize: AppTheme.fontSmall
            topPadding: AppTheme.space0_5
        }
        LinkText {
            objectName: "registerPrivacyLink"
            text: "Privacy policy"
            bold: true
            onClicked: Links.openNamingAddress(Links.site("/privacy"))
        }
    }
    SubmitButton { form: registrationForm }
}
