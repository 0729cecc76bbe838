#pragma once
// The keyboard shortcuts window: every key and mouse action of the game, by
// what it is for, from the key guide (ui/key_guide.h).

#include <QTableWidget>

#include "ui/controls/command_button.h"
#include "ui/controls/form.h"

class frmShortcuts : public Form {
public:
    frmShortcuts();

    // A heading row for each group of keys; under it a row for each key,
    // with what it does beside it.
    QTableWidget lstKeys;
    CommandButton btnClose;

private:
    void btnClose_Click();
};
