import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Studyquill

// The invitation to sign up or sign in, shown to a signed-out person.
Rectangle {
    id: entry

    objectName: "entry"
    color: AppTheme.primaryDark

    // Light mode: a gradient from the top left to the bottom right.
    Shape {
        anchors.fill: parent
        visible: !AppTheme.dark
        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: 0; y1: 0
                x2: entry.width; y2: entry.height
                GradientStop { position: 0; color: "#185016" }
                GradientStop { position: 1; color: "#103806" }
            }
            startX: 0; startY: 0
            PathLine { x: entry.width; y: 0 }
            PathLine { x: entry.width; y: entry.height }
            PathLine { x: 0; y: entry.height }
            PathLine { x: 0; y: 0 }
        }
    }

    // Narrow windows have no side bar to leave by; a plain back button stands in for the phone's.
    IconButton {
        objectName: "entryBack"
        visible: entry.width < Constants.wideLayoutWidth && Navigator.depth > 1
        x: 8
        y: 8
        label: "Back"
        iconName: "arrow_back"
        iconColor: "#ffffff"
        onClicked: Navigator.pop()
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(entry.width, Constants.DEVICE_WIDTH
                        + (Constants.DEVICE_WIDTH >= Constants.wideLayoutWidth ? 300 : 0))
        spacing: 14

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
            fill: AppTheme.dark ? AppTheme.surface : "#093b07"
            Layout.preferredWidth: 300
            Layout.alignment: Qt.AlignHCenter
            onClicked: Navigator.push("/register")
        }
        Text {
            text: "Already have an account?"
            color: AppTheme.primaryLight
            font.family: AppTheme.fontFamily
            font.pixelSize: 12
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 6
        }
        PrimaryButton {
            objectName: "entryLogin"
            text: "Login"
            fill: AppTheme.primaryLight
            ink: "#185016"
            Layout.preferredWidth: 300
            Layout.alignment: Qt.AlignHCenter
            onClicked: Navigator.push("/login")
        }
    }
}
