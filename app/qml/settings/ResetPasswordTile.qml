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
        Accessible.onPressAction: clicked()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        font.capitalization: Font.MixedCase
        leftPadding: AppTheme.space3_5
        rightPadding: AppTheme.space4
        onClicked: Navigator.push("/update-password")
        contentItem: RowLayout {
            spacing: AppTheme.space2
            AppIcon { name: "autorenew"; color: AppTheme.textOnBrand; size: 18 }
            Label {
                text: change.text
                color: AppTheme.textOnBrand
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
            }
        }
        background: Rectangle {
            implicitHeight: 38
            radius: 19
            color: AppTheme.primaryButton
            FocusRing { shown: change.visualFocus; controlRadius: 19 }
        }
    }
}
