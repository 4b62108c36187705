import QtQuick
import Studyquill

// Above the screens: the notice, the progress dialog and the resume offer.
Item {
    id: overlays

    SnackBarView {
        windowWidth: overlays.width
        windowHeight: overlays.height
    }

    LoadingDialog {}

    ResumeSessionDialog {}
}
