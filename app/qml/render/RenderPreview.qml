pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Studyquill

// Every kind of question markup on one page, for checking the renderer in both themes.
PreviewPage {
    id: page

    readonly property real cardWidth: Math.min(width - 48, 760)

    heading: qsTr("Question text preview")

    component SampleCard: SampleFrame {
        id: card
        property string note

        width: page.cardWidth

        Label {
            visible: card.note !== ""
            text: card.note
            wrapMode: Text.Wrap
            font.pixelSize: AppTheme.fontSmall
            color: AppTheme.mutedText
            Layout.fillWidth: true
        }
    }

    SampleCard {
        anchors.horizontalCenter: parent.horizontalCenter
        title: qsTr("Formulas · Mathematics")
        note: qsTr("Lines with a formula token are typeset; a wide formula scrolls sideways.")
        QuestionText {
            objectName: "formulaSample"
            subjectId: 2
            color: AppTheme.text
            referenceWidth: page.cardWidth - 40 + 70
            text: "Evaluate the integral below, correct to the nearest whole number.\\n"
                  + "\\int_{0}^{2} (3x^{2} + 2x)\\, dx\\n"
                  + "The roots of a quadratic equation are given by\\n"
                  + "x = \\frac{-b \\pm \\sqrt{b^{2} - 4ac}}{2a}\\n"
                  + "\\begin{pmatrix} 2 & 1 \\\\\\\\, 0 & 3 \\end{pmatrix}^{2} = \\begin{pmatrix} 4 & 5 \\\\\\\\, 0 & 9 \\end{pmatrix}\\n"
                  + "(a + b)^{10} = a^{10} + 10a^{9}b + 45a^{8}b^{2} + 120a^{7}b^{3} + 210a^{6}b^{4} + 252a^{5}b^{5} + 210a^{4}b^{6} + 120a^{3}b^{7} + 45a^{2}b^{8} + 10ab^{9} + b^{10}"
        }
    }

    SampleCard {
        anchors.horizontalCenter: parent.horizontalCenter
        title: qsTr("Emphasis · Use of English")
        note: qsTr("%%…%% underlines, @@…@@ sets in italic; service text never becomes markup.")
        QuestionText {
            subjectId: 8
            color: AppTheme.text
            referenceWidth: page.cardWidth - 40 + 70
            text: "\"Choose the option nearest in meaning to the word underlined.\\n"
                  + "The manager's %%candid%% remarks surprised everyone at the meeting.\\n"
                  + "In @@Things Fall Apart@@, Okonkwo is exiled for seven years.\\n"
                  + "Tags such as <b>bold</b> & entities like &amp; stay exactly as typed.\""
        }
    }

    SampleCard {
        anchors.horizontalCenter: parent.horizontalCenter
        title: qsTr("Picture and table · Physics")
        note: qsTr("The picture sits above the table, the table above the text.")
        QuestionImage {
            localSource: "preview/right_triangle.svg"
            Layout.fillWidth: true
        }
        QuestionTable {
            json: "[[\"Metal\",\"Density (g/cm³)\",\"Melting point\"],"
                  + "[\"Aluminium\",2.7,660],[\"Iron\",7.87,1538],[\"Lead\",11.34,327.5]]"
            Layout.fillWidth: true
        }
        QuestionText {
            subjectId: 3
            color: AppTheme.text
            referenceWidth: page.cardWidth - 40 + 70
            text: "Find x in the triangle above and the density of a 54 g block of aluminium.\\n"
                  + "x = \\sqrt{6^{2} + 8^{2}}, \\quad \\rho = \\frac{m}{V}"
        }
    }

    SampleCard {
        anchors.horizontalCenter: parent.horizontalCenter
        title: qsTr("Passage · Comprehension")
        QuestionText {
            subjectId: 1
            color: AppTheme.text
            referenceWidth: page.cardWidth - 40 + 70
            text: "Read the passage carefully and answer the questions that follow.\\n\\n"
                  + "The harmattan arrived early that year. By the middle of November the "
                  + "sky over Kano had turned the colour of weak tea, and the dust settled on "
                  + "everything: on the mangoes in the market, on the windscreens of the "
                  + "danfo buses, on the exercise books of the pupils who walked to school "
                  + "with scarves tied over their mouths.\\n"
                  + "Mallam Idris, who had taught mathematics at the school for thirty "
                  + "years, said the dust was a teacher too. \\u201cIt shows you,\\u201d he "
                  + "told his class, \\u201chow much of the world you never notice until it "
                  + "covers something you care about.\\u201d About 40\\% of his pupils went on "
                  + "to study the sciences."
        }
    }

    SampleCard {
        anchors.horizontalCenter: parent.horizontalCenter
        title: qsTr("When a formula cannot be read")
        note: qsTr("MathJax's own message takes the place of the formula; other lines are unaffected.")
        QuestionText {
            subjectId: 12
            color: AppTheme.text
            referenceWidth: page.cardWidth - 40 + 70
            text: "Simplify the expression below.\\n\\frac{x^{2} - 1}{x - 1"
        }
    }

    SampleCard {
        anchors.horizontalCenter: parent.horizontalCenter
        title: qsTr("Challenge round")
        note: qsTr("White, larger text on the notched frame of the challenge buttons.")
        WeirdBorder {
            Layout.fillWidth: true
            implicitHeight: challengeText.implicitHeight + 40
            frameWidth: width
            color: AppTheme.challengeFrame
            bottomColor: AppTheme.challengeFrameEdge
            QuestionText {
                id: challengeText
                x: 28
                y: 20
                subjectId: 18
                challenge: true
                referenceWidth: parent.width - 56 + 30
                text: "\"Which of these is the product of the reaction?\\n\\mathrm{H_{2}SO_{4} + 2NaOH \\rightarrow Na_{2}SO_{4} + 2H_{2}O}\""
            }
        }
        RowLayout {
            spacing: AppTheme.space3
            Layout.fillWidth: true
            Repeater {
                model: ["A.  Water", "B.  Sodium sulfate"]
                WeirdBorder {
                    required property string modelData
                    Layout.fillWidth: true
                    implicitHeight: 64
                    frameWidth: 2
                    color: AppTheme.accent
                    Label {
                        anchors.centerIn: parent
                        text: parent.modelData
                        font.pixelSize: AppTheme.fontLarge
                        font.weight: Font.Medium
                        color: AppTheme.text
                    }
                }
            }
        }
    }
}
