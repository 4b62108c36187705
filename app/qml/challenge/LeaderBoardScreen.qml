import Studyquill

// "/utme/leaderboard".
LeaderBoard {
    track: "utme"
}
