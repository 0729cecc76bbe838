// The hint and Solve: the solution comes from the hints' search, the hint
// shows its next turn, and Solve makes its turns as the player would, each
// seen, heard and saved.

#include "board/arrangement.h"
#include "play/game_play.h"

bool GamePlay::CanHelp() const { return !IsSolved() && !session_.Shuffling(); }

void GamePlay::AskHint()
{
    // A shuffle's next turn would drop the answer: no hint until it is over.
    if (session_.Shuffling())
        return;
    const Arrangement asked = gIndex;
    hints_.Ask(asked, [this, asked](const std::vector<Turn>& turns) {
        // A board changed meanwhile has its own hint, if the player asks.
        if (turns.empty() || gIndex != asked)
            return;
        CountHint();
        emit hintShown(turns.front());
    });
}

void GamePlay::Solve()
{
    // During a shuffle, Solve would wait on an answer the shuffle drops, and
    // then take the player's next click for its end.
    if (solving_ || session_.Shuffling())
        return;
    solving_ = true;
    solveTurn_.reset();
    solveStop_.Watch();
    SolveStep();
}

void GamePlay::SolveStep()
{
    if (!solving_)
        return;
    if (solveTurn_) {
        const Turn turn = *solveTurn_;
        solveTurn_.reset();
        // The last turn opens the victory: Solve is over before it.
        if (solveTurnIsLast_)
            StopSolving();
        else
            solveTimer_.start(pace_.solveStepMs);
        MarkerTurn(MarkerOfBlock(turn.topLeft), turn.clockwise);
        return;
    }
    const Arrangement asked = gIndex;
    hints_.Ask(asked, [this, asked](const std::vector<Turn>& turns) {
        if (!solving_ || gIndex != asked)
            return;
        if (turns.empty()) {
            StopSolving();
            return;
        }
        CountHint();
        emit hintShown(turns.front());
        solveTurn_ = turns.front();
        solveTurnIsLast_ = turns.size() == 1;
        solveTimer_.start(pace_.solveStepMs);
    });
}

void GamePlay::StopSolving()
{
    solving_ = false;
    solveTurn_.reset();
    solveTimer_.stop();
    solveStop_.Forget();
}

void GamePlay::CountHint()
{
    if (hintCounted_)
        return;
    hintCounted_ = true;
    session_.HintTaken();
    KeepScore();
}
