import Studyquill

// "/waec/wwtbam-subject-picker": the eight WAEC challenge subjects.
ChallengeSubjectPicker {
    track: "waec"
}
