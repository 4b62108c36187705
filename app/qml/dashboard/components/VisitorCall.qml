import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The wide dashboard's invitation to a signed-out visitor: what an account gives, with
// "Sign Up" and "Login" side by side (the buttons wrap under the text in a narrow area).
Rectangle {
    id: call

    objectName: "visitorCall"
    implicitHeight: content.implicitHeight + 2 * AppTheme.space5
    radius: 16
    color: AppTheme.card
    border.width: 1
    border.color: AppTheme.divider

    GridLayout {
        id: content
        anchors.fill: parent
        anchors.margins: AppTheme.space5
        columns: call.width > 720 ? 2 : 1
        columnSpacing: AppTheme.space6
        rowSpacing: AppTheme.space3

        ColumnLayout {
            spacing: AppTheme.space1
            Layout.fillWidth: true
            Label {
                text: "New here?"
                color: AppTheme.accent
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.DemiBold
            }
            Label {
                text: "Sign up or log in to practise past questions, sit timed tests and keep "
                      + "your scores."
                color: AppTheme.text
                font.pixelSize: AppTheme.fontBody
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }
        RowLayout {
            spacing: AppTheme.space3
            PrimaryButton {
                objectName: "visitorSignUp"
                text: "Sign Up"
                Layout.preferredWidth: 140
                onClicked: Navigator.push("/register")
            }
            PrimaryButton {
                objectName: "visitorLogin"
                text: "Login"
                fill: AppTheme.controlFill
                ink: AppTheme.text
                Layout.preferredWidth: 140
                onClicked: Navigator.push("/login")
            }
        }
    }
}
