import QtQuick
import Studyquill

// The home screen ("/"): the dashboard with the desktop content at 801 logical pixels or more,
// the mobile page below that. It re-tests the width whenever the window changes.
Dashboard {
    id: home

    objectName: "home"

    Loader {
        objectName: home.wide ? "homeDesktop" : "homeMobile"
        anchors.fill: parent
        source: home.wide ? "DashboardDesktop.qml" : "DashboardMobile.qml"
    }
}
