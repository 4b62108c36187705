import Studyquill

// "/utme/practice": UTME practice, one to four subjects.
SetupScreen {
    objectName: "practiceScreen"
    title: "Practice"
    backRoute: "/utme"
    image: AppTheme.assets + "images/utme.svg"

    PracticeForm {
        image: AppTheme.assets + "images/utme.svg"
        setup: PracticeSetupState { track: "utme" }
    }
}
