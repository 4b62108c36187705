import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// "Change Password" with a "Change" button that opens the password form.
SettingsRow {
    text: "Change Password"
    Button {
        id: change
        objectName: "changePasswordButton"
        text: "Change"
        Accessible.name: "Change password"
        font.family: AppTheme.fontFamily
        font.capitalization: Font.MixedCase
        leftPadding: 14
        rightPadding: 16
        onClicked: Navigator.push("/update-password")
        contentItem: RowLayout {
            spacing: 8
            AppIcon { name: "autorenew"; color: "#ffffff"; size: 18 }
            Text {
                text: change.text
                color: "#ffffff"
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
        }
        background: Rectangle {
            implicitHeight: 38
            radius: 19
            color: AppTheme.dark ? "#2e7d32" : AppTheme.primary
            border.width: change.visualFocus ? 2 : 0
            border.color: "#ffffff"
        }
    }
}
