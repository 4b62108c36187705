import Studyquill

// "/waec/leaderboard".
LeaderBoard {
    track: "waec"
}
