import Studyquill

// "/utme/wwtbam": the UTME challenge game.
ChallengeScreen {
    track: "utme"
}
