import Studyquill

// "/waec/wwtbam": the WAEC challenge game; the display stays awake while it is open.
ChallengeScreen {
    track: "waec"
}
