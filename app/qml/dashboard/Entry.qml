import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Studyquill

// The invitation to sign up or sign in, shown to a signed-out person.
Rectangle {
    id: entry

    objectName: "entry"
    color: AppTheme.entryBackground

    // Light mode: a gradient from the top left to the bottom right.
    Shape {
        anchors.fill: parent
        visible: !AppTheme.dark
        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: 0; y1: 0
                x2: entry.width; y2: entry.height
                GradientStop { position: 0; color: AppTheme.brand }
                GradientStop { position: 1; color: AppTheme.entryGradientEnd }
            }
            startX: 0; startY: 0
            PathLine { x: entry.width; y: 0 }
            PathLine { x: entry.width; y: entry.height }
            PathLine { x: 0; y: entry.height }
            PathLine { x: 0; y: 0 }
        }
    }

    // The way back to where the visitor came from (the dashboard, or the page that needed an
    // account): in a wide window the side bar's "Dashboard" only leads here again.
    IconButton {
        objectName: "entryBack"
        visible: Navigator.depth > 1
        x: Constants.isWide(entry.width) ? AppTheme.space6 : AppTheme.space2
        y: Constants.isWide(entry.width) ? AppTheme.space6 : AppTheme.space2
        label: "Back"
        iconName: "arrow_back"
        iconColor: AppTheme.textOnBrand
        ringColor: AppTheme.focusRingOnBrand
        onClicked: Navigator.pop()
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(entry.width, Constants.DEVICE_WIDTH
                        + (Constants.isWide(Constants.DEVICE_WIDTH) ? Constants.firstColumnWidth : 0))
        spacing: AppTheme.space3_5

        Image {
            source: AppTheme.assets + "logo_name_white.svg"
            sourceSize.width: 500
            sourceSize.height: 500
            Layout.preferredWidth: 250
            Layout.preferredHeight: 250
            Layout.alignment: Qt.AlignHCenter
            Accessible.name: "Studyquill"
        }
        PrimaryButton {
            objectName: "entrySignUp"
            text: "Sign Up"
            fill: AppTheme.signUpFill
            ringColor: AppTheme.focusRingOnBrand
            Layout.preferredWidth: 300
            Layout.alignment: Qt.AlignHCenter
            onClicked: Navigator.push("/register")
        }
        Label {
            text: "Already have an account?"
            color: AppTheme.textOnBrand
            font.pixelSize: AppTheme.fontCaption
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: AppTheme.space1_5
        }
        PrimaryButton {
            objectName: "entryLogin"
            text: "Login"
            fill: AppTheme.textOnBrand
            ink: AppTheme.brand
            ringColor: AppTheme.focusRingOnBrand
            Layout.preferredWidth: 300
            Layout.alignment: Qt.AlignHCenter
            onClicked: Navigator.push("/login")
        }
    }
}
