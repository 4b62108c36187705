import Studyquill

// "/utme/wwtbam-subject-picker": the three UTME challenge subjects.
ChallengeSubjectPicker {
    track: "utme"
}
