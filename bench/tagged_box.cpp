/*
 * Scans picItem and keeps the first box whose tag matches, ignoring later duplicates.
 */
#include "bench/tagged_box.h"

PictureBox* TaggedBox(Form1& form, const std::string& tag)
{
    PictureBox* found = nullptr;
    form.picItem.ForEach([&](PictureBox& box) {
        if (found == nullptr && box.Tag() == tag)
            found = &box;
    });
    return found;
}
