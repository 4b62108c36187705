import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The frame of the sign-in and password screens. Wide windows show a back button and the title
// high on the page; narrow ones an app bar with the back button and the title as a heading.
// The form is centred, 480 to 500 wide. A focus scope: the field marked `initialFocus` takes the
// keyboard when the screen comes on top.
FocusScope {
    id: frame

    property string title
    property int narrowTitleSize: 24
    default property alias form: fields.data
    readonly property bool wide: width >= Constants.wideLayoutWidth

    Rectangle {
        anchors.fill: parent
        color: AppTheme.page
        Behavior on color { ColorAnimation { duration: AppTheme.themeAnimationMs } }
    }

    Rectangle {
        id: appBar
        visible: !frame.wide
        width: parent.width
        height: frame.wide ? 0 : 56
        color: AppTheme.dark ? AppTheme.sideBar : "#185016"
        IconButton {
            objectName: "backButton"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            label: "Back"
            iconName: "arrow_back"
            iconColor: "#ffffff"
            onClicked: Navigator.pop()
        }
    }

    Flickable {
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentHeight: page.implicitHeight + 100
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: page
            width: Math.min(500, frame.width - 40)
            x: (frame.width - width) / 2
            y: frame.wide ? 64 : 24
            spacing: 18

            RowLayout {
                visible: frame.wide
                spacing: 12
                Layout.bottomMargin: 12
                IconButton {
                    objectName: "backButton"
                    label: "Back"
                    iconName: "arrow_back"
                    iconColor: AppTheme.text
                    fill: AppTheme.dark ? "#2a2a2a" : "#e8ece8"
                    onClicked: Navigator.pop()
                }
                Text {
                    text: frame.title
                    color: AppTheme.text
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 24
                    font.weight: Font.DemiBold
                }
            }
            Text {
                visible: !frame.wide
                text: frame.title
                color: AppTheme.text
                font.family: AppTheme.fontFamily
                font.pixelSize: frame.narrowTitleSize
                font.weight: Font.DemiBold
                Layout.bottomMargin: 8
            }
            ColumnLayout {
                id: fields
                spacing: 16
                Layout.fillWidth: true
            }
        }
    }
}
