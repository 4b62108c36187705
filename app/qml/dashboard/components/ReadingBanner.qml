import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// A 110-high banner over a picture under a dark veil, with a heading and a line beneath it:
// the dashboard's study notes and the UTME home's literature summaries.
Pressable {
    id: banner

    required property string heading
    required property string caption
    required property url picture
    required property color veil

    implicitHeight: 110
    Accessible.name: heading + ". " + caption

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 14
        clip: true
        color: banner.veil
        Image {
            anchors.fill: parent
            source: banner.picture
            fillMode: Image.PreserveAspectCrop
            sourceSize.width: 800
            Accessible.ignored: true
        }
        Rectangle {
            anchors.fill: parent
            color: banner.veil
        }
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: AppTheme.space5
            spacing: AppTheme.space1
            Label {
                text: banner.heading
                color: AppTheme.textOnBrand
                font.pixelSize: AppTheme.fontHeadline
                font.weight: Font.DemiBold
                Accessible.ignored: true
            }
            Label {
                text: banner.caption
                color: AppTheme.textOnBrand
                font.pixelSize: AppTheme.fontBody
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Accessible.ignored: true
            }
        }
    }
    FocusRing { shown: banner.visualFocus; controlRadius: 14 }
}
