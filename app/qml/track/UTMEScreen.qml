import QtQuick.Layouts
import Studyquill

// "/utme": the UTME track's home.
TrackHome {
    objectName: "utmeScreen"
    title: "UTME"
    image: AppTheme.assets + "images/utme.svg"
    UTMEMenu {}
    RecentScores { track: "utme" }
    ReadingBanner {
        objectName: "literatureBanner"
        heading: "Literature Summary"
        caption: "Checkout summary of UTME novels"
        picture: AppTheme.assets + "images/literature.svg"
        veil: AppTheme.literatureVeil
        onClicked: ShellActions.openLiteratureSummary()
        Layout.fillWidth: true
    }
}
