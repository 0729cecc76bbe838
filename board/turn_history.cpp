/*
 * Undo and redo move a count along one list, erasing nothing.
 */
#include "board/turn_history.h"

void TurnHistory::Record(const Turn& turn)
{
    // After three turns and one undo, this keeps two before adding.
    turns_.resize(made_);
    turns_.push_back(turn);
    ++made_;
}

std::optional<Turn> TurnHistory::Undo()
{
    if (made_ == 0)
        return std::nullopt;
    return turns_[--made_].Reversed();
}

std::optional<Turn> TurnHistory::Redo()
{
    if (made_ == turns_.size())
        return std::nullopt;
    return turns_[made_++];
}

void TurnHistory::Clear()
{
    turns_.clear();
    made_ = 0;
}
