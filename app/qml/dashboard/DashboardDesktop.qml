import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The content of the wide dashboard: greeting and date, notices, a visitor's call to sign up or
// log in, the average cards and the support card, scrolling with 48 of padding.
Flickable {
    id: page

    objectName: "dashboardDesktop"
    clip: true
    contentHeight: body.implicitHeight + 2 * AppTheme.space12
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { Accessible.name: "Scroll the dashboard" }

    DashboardState { id: dashboardState }

    ColumnLayout {
        id: body
        x: AppTheme.space12
        y: AppTheme.space12
        width: page.width - 2 * AppTheme.space12
        spacing: AppTheme.space6

        ColumnLayout {
            spacing: AppTheme.space1
            Layout.fillWidth: true
            Row {
                spacing: 0
                Label {
                    objectName: "greetingText"
                    anchors.baseline: nameText.baseline
                    text: dashboardState.greeting + ", "
                    color: AppTheme.text
                    font.pixelSize: AppTheme.fontGreeting
                }
                Label {
                    id: nameText
                    objectName: "greetingName"
                    text: ShellActions.signedIn ? ShellActions.firstNameUpper : "Visitor"
                    color: AppTheme.accent
                    font.pixelSize: AppTheme.fontDisplay
                    font.weight: Font.DemiBold
                }
            }
            Label {
                objectName: "longDate"
                text: dashboardState.longDate
                color: AppTheme.mutedText
                font.pixelSize: AppTheme.fontLabel
            }
        }

        // Below the greeting: built once the first frame is out (a frame later), so the window
        // appears sooner. The Loader keeps the parts' place in the layout and the tab order.
        Loader {
            objectName: "dashboardLower"
            active: FirstFrame.drawn
            Layout.fillWidth: true
            Component.onCompleted: setSource("DashboardLower.qml", { dashboard: dashboardState })
        }
    }
}
