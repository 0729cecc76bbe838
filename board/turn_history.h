#pragma once
// The turns the player has made, to take them back and make them again.

#include <cstddef>
#include <optional>
#include <vector>

#include "board/block.h"

class TurnHistory {
public:
    // A new turn; the turns that were taken back can no longer be made again.
    void Record(const Turn& turn);
    // The turn that takes back the last one made, which can then be made
    // again; nothing when no turn is left to take back.
    std::optional<Turn> Undo();
    // The last turn taken back, to make again; nothing when there is none.
    std::optional<Turn> Redo();
    bool CanUndo() const { return made_ > 0; }
    bool CanRedo() const { return made_ < turns_.size(); }
    // Forgets every turn: a new game starts from here.
    void Clear();

private:
    std::vector<Turn> turns_;
    // turns_[0, made_) are made; the rest were taken back.
    std::size_t made_ = 0;
};
