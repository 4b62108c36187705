import QtQuick
import QtQuick.Layouts
import Studyquill

// The side bar of the wide layout: logo, the entries, the account and theme buttons and the
// footer (SideBarFooter). Constants.firstColumnWidth wide and the full height of the window.
Rectangle {
    id: column

    objectName: "firstColumn"
    implicitWidth: Constants.firstColumnWidth
    color: AppTheme.sideBar
    Behavior on color { ColorAnimation { duration: AppTheme.themeAnimationMs } }

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: AppTheme.divider
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: AppTheme.space6
        spacing: AppTheme.space1

        Image {
            source: AppTheme.dark ? AppTheme.assets + "logo_name_white_hoz.svg"
                                  : AppTheme.assets + "logo_name_green_hoz.svg"
            sourceSize.height: 100
            fillMode: Image.PreserveAspectFit
            horizontalAlignment: Image.AlignLeft
            Layout.preferredHeight: 50
            Layout.fillWidth: true
            Layout.bottomMargin: AppTheme.space5
            Accessible.name: "Studyquill"
        }

        Flickable {
            clip: true
            contentHeight: entries.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                id: entries
                width: parent.width
                spacing: AppTheme.space0_5

                DrawerItem {
                    objectName: "sideDashboard"
                    route: "/"
                    text: "Dashboard"
                    iconName: "dashboard"
                    Layout.fillWidth: true
                    onClicked: ShellActions.openDashboard()
                }
                DrawerItemWithImage {
                    objectName: "sideUtme"
                    route: "/utme"
                    text: "UTME"
                    image: AppTheme.assets + "images/utme.svg"
                    Layout.fillWidth: true
                    onClicked: ShellActions.enterTrack("utme", true)
                }
                DrawerItem {
                    objectName: "sidePostUtme"
                    route: "/post-utme"
                    text: "Post UTME"
                    iconName: "school"
                    Layout.fillWidth: true
                    onClicked: ShellActions.enterTrack("putme", true)
                }
                DrawerItemWithImage {
                    objectName: "sideWaec"
                    route: "/waec"
                    text: "WAEC"
                    image: AppTheme.assets + "images/waec.svg"
                    Layout.fillWidth: true
                    onClicked: ShellActions.enterTrack("waec", true)
                }
                DrawerItem {
                    objectName: "sideForum"
                    route: "/articles"
                    text: "Forum"
                    iconName: "forum"
                    Layout.fillWidth: true
                    onClicked: ShellActions.openForum()
                }
                DrawerItem {
                    objectName: "sideStudyNotes"
                    route: "/study-note"
                    text: "Study Notes"
                    iconName: "notes"
                    Layout.fillWidth: true
                    onClicked: ShellActions.openStudyNotes()
                }
                DrawerItem {
                    objectName: "sideSettings"
                    route: "/settings"
                    text: "Settings"
                    iconName: "settings"
                    Layout.fillWidth: true
                    onClicked: ShellActions.openSignedIn("/settings")
                }
                DrawerItem {
                    objectName: "sideDownload"
                    route: "/download"
                    text: "Download Questions"
                    iconName: "download"
                    Layout.fillWidth: true
                    onClicked: ShellActions.openSignedIn("/download")
                }
            }
        }

        // Built just after the window's first frame, as the dashboard below its greeting: the
        // entries come first. Named by URL, its types are not even loaded before.
        Loader {
            objectName: "sideBarFooter"
            active: FirstFrame.drawn
            source: "components/SideBarFooter.qml"
            Layout.fillWidth: true
        }
    }
}
