import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// "/waec/practice": WAEC practice, objective or theory questions.
SetupScreen {
    objectName: "waecPracticeScreen"
    title: "Practice"
    backRoute: "/waec"
    image: AppTheme.assets + "images/waec.svg"

    PracticeForm {
        image: AppTheme.assets + "images/waec.svg"
        setup: PracticeSetupState { track: "waec" }

        RowLayout {
            spacing: AppTheme.space2
            Switch {
                objectName: "theorySwitch"
                checked: QuestionWAECProvider.questionMode
                Accessible.name: "Theory questions"
                onToggled: QuestionWAECProvider.setQuestionMode(checked)
            }
            Label {
                objectName: "questionModeLabel"
                text: QuestionWAECProvider.questionMode ? "Theory" : "Objective"
                color: AppTheme.text
                font.pixelSize: AppTheme.fontLabel
                font.weight: Font.Medium
            }
        }
    }
}
