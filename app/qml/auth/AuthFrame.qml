import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The frame of the sign-in and password screens. Wide windows show a back button and the title
// high on the page; narrow ones an app bar with the back button and the title as a heading.
// The form is centred, 480 to 500 wide. A focus scope: the field marked `initialFocus` takes the
// keyboard when the screen comes on top, and the focused field is kept in view.
FocusScope {
    id: frame

    property string title
    // A line under the title saying what the screen is for.
    property string subtitle
    property int narrowTitleSize: AppTheme.fontHeadline
    default property alias form: fields.data
    readonly property bool wide: Constants.isWide(width)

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
        color: AppTheme.appBar
        IconButton {
            objectName: "backButton"
            anchors.left: parent.left
            anchors.leftMargin: AppTheme.space2
            anchors.verticalCenter: parent.verticalCenter
            label: "Back"
            iconName: "arrow_back"
            iconColor: AppTheme.textOnBrand
            ringColor: AppTheme.focusRingOnBrand
            onClicked: Navigator.pop()
        }
    }

    // Tab (or a click) may reach a field or the main button below the fold: scroll it into view,
    // with its label above it.
    function keepInView(item: Item) {
        let inside = item;
        while (inside && inside !== page)
            inside = inside.parent;
        if (!inside)
            return;
        const top = item.mapToItem(scroller.contentItem, 0, 0).y - AppTheme.space12;
        const bottom = top + item.height + AppTheme.space12 + AppTheme.space6;
        const lowest = Math.max(0, scroller.contentHeight - scroller.height);
        if (top < scroller.contentY)
            scroller.contentY = Math.max(0, top);
        else if (bottom > scroller.contentY + scroller.height)
            scroller.contentY = Math.min(lowest, bottom - scroller.height);
    }

    Connections {
        target: frame.Window.window
        function onActiveFocusItemChanged() {
            const focused = frame.Window.activeFocusItem;
            if (focused && frame.visible)
                frame.keepInView(focused);
        }
    }

    Flickable {
        id: scroller
        objectName: "formScroller"
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentHeight: page.implicitHeight + 100
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { Accessible.name: "Scroll the form" }

        ColumnLayout {
            id: page
            width: Math.min(500, frame.width - 2 * AppTheme.space5)
            x: (frame.width - width) / 2
            y: frame.wide ? 64 : AppTheme.space6
            spacing: AppTheme.space4_5

            RowLayout {
                visible: frame.wide
                spacing: AppTheme.space3
                Layout.bottomMargin: AppTheme.space3
                IconButton {
                    objectName: "backButton"
                    label: "Back"
                    iconName: "arrow_back"
                    iconColor: AppTheme.text
                    fill: AppTheme.controlFill
                    onClicked: Navigator.pop()
                }
                Label {
                    text: frame.title
                    color: AppTheme.text
                    font.pixelSize: AppTheme.fontHeadline
                    font.weight: Font.DemiBold
                }
            }
            Label {
                visible: !frame.wide
                text: frame.title
                color: AppTheme.text
                font.pixelSize: frame.narrowTitleSize
                font.weight: Font.DemiBold
                Layout.bottomMargin: AppTheme.space2
            }
            Label {
                visible: frame.subtitle.length > 0
                text: frame.subtitle
                color: AppTheme.mutedText
                font.pixelSize: AppTheme.fontBody
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.topMargin: -AppTheme.space3
                Layout.bottomMargin: AppTheme.space1
            }
            ColumnLayout {
                id: fields
                spacing: AppTheme.space4
                Layout.fillWidth: true
            }
        }
    }
}
