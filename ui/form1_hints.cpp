// The main window's hint and Solve: the solution comes from the hints'
// search, the ring shows its next turn, and Solve makes its turns as the
// player would, each seen, heard and saved.

#include <string>

#include "board/arrangement.h"
#include "ui/form1.h"

namespace {

// Solve shows each turn this long before making it, and waits as long
// again after it: a pace the eye can follow.
constexpr int kSolvePaceMs = 400;

} // namespace

void Form1::ShowHint()
{
    // A shuffle's next turn would drop the answer: no hint until it is over.
    if (session.Shuffling())
        return;
    const Arrangement asked = gIndex;
    hints.Ask(asked, [this, asked](const std::vector<Turn>& turns) {
        // A board changed meanwhile has its own hint, if the player asks.
        if (turns.empty() || gIndex != asked)
            return;
        CountHint();
        PointAt(turns.front());
    });
}

void Form1::Solve()
{
    // During a shuffle, Solve would wait on an answer the shuffle drops, and
    // then take the player's next click for its end.
    if (solving_ || session.Shuffling())
        return;
    solving_ = true;
    solveTurn_.reset();
    solveStop_.Watch();
    SolveStep();
}

void Form1::SolveStep()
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
            solveTimer_.start(kSolvePaceMs);
        PlayerTurn(session.MarkerTurn(MarkerOfBlock(turn.topLeft), turn.clockwise));
        return;
    }
    const Arrangement asked = gIndex;
    hints.Ask(asked, [this, asked](const std::vector<Turn>& turns) {
        if (!solving_ || gIndex != asked)
            return;
        if (turns.empty()) {
            StopSolving();
            return;
        }
        CountHint();
        PointAt(turns.front());
        solveTurn_ = turns.front();
        solveTurnIsLast_ = turns.size() == 1;
        solveTimer_.start(kSolvePaceMs);
    });
}

void Form1::StopSolving()
{
    solving_ = false;
    solveTurn_.reset();
    solveTimer_.stop();
    solveStop_.Forget();
}

void Form1::PointAt(const Turn& turn)
{
    cursorMarker_ = MarkerOfBlock(turn.topLeft);
    if (PictureBox* marker = TaggedBox("x" + std::to_string(cursorMarker_)))
        markerRing.Point(marker->geometry(), turn.clockwise);
}

void Form1::CountHint()
{
    if (hintCounted_)
        return;
    hintCounted_ = true;
    session.HintTaken();
    KeepScore();
}
