import Studyquill

// "/utme/cbt": the computer-based test, four subjects with English among them.
SetupScreen {
    objectName: "cbtScreen"
    title: "CBT"
    backRoute: "/utme"
    image: AppTheme.assets + "images/utme.svg"

    PracticeForm {
        image: AppTheme.assets + "images/utme.svg"
        setup: PracticeSetupState {
            track: "utme"
            computerBasedTest: true
        }
    }
}
