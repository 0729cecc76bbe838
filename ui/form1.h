#pragma once
// The main window: a column of game buttons beside the board of twenty tiles
// and the twelve markers on their inner corners.

#include <cstdint>
#include <string>

#include <QKeySequence>
#include <QString>

#include "board/block.h"
#include "board/score_keeper.h"
#include "play/game_play.h"
#include "ui/context_menu.h"
#include "ui/controls/command_button.h"
#include "ui/controls/control_array.h"
#include "ui/controls/form.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/timer.h"
#include "ui/key_guide.h"
#include "ui/marker_ring.h"
#include "ui/score_panel.h"
#include "ui/turn_animation.h"

class Form1 : public Form {
public:
    Form1();

    // A new visible element of picItem at the next free index, showing the
    // picture in filename. Used for the markers.
    PictureBox& CreatePictureBox(std::int32_t X, std::int32_t Y, const std::string& filename, std::int16_t iWidth,
                                 std::int16_t iHeight, const std::string& strTag);
    // The same without a picture, for the tiles; row and column are unused.
    PictureBox& CreatePictureBox2(std::int32_t X, std::int32_t Y, std::int32_t row, std::int32_t column,
                                  std::int16_t iWidth, std::int16_t iHeight, const std::string& strTag);
    // Loads the current picture afresh and shows it whole, in the solved
    // order, whatever the arrangement holds.
    void RedrawSwivlet();

    // One turn of the block TL, TR, BL, BR (BlockAt in board/block.h), as the
    // player sees and hears it: its four tiles repainted, the arrangement
    // turned, the turn sound, and the settings saved; no one's move. TL = 0
    // turns nothing and only saves.
    void RotateBlock(std::int16_t TL, std::int16_t TR, std::int16_t BL, std::int16_t BR, bool clockwise);
    // An anti-clockwise turn of a block picked at random.
    void RandomMove();

    // The first element of picItem with this tag, in index order; null when
    // there is none.
    PictureBox* TaggedBox(const std::string& tag);

    CommandButton btnNewGame;
    CommandButton btnRepeat;
    CommandButton btnReset;
    CommandButton btnSettings;
    CommandButton btnHelp;
    CommandButton Command1;
    CommandButton btnClose;
    // Never shown: holds the whole current picture, the source of every tile.
    PictureBox imgImage;
    // Element 0 is the hidden template; the markers and tiles are loaded
    // from it when the window loads.
    PictureBox picItem0;
    ControlArray<PictureBox> picItem;
    Timer musicTimer;
    // Over the tiles and under the markers: the last turn seen moving.
    TurnAnimation turnAnimation;
    // Around the marker that the keyboard turns, once the keyboard plays.
    MarkerRing markerRing;
    // The game in play and its flow: the window forwards the player's input
    // to it, and shows what it tells (form1_play.cpp).
    GamePlay play;
    ScorePanel scorePanel;
    // Beside the board: undo, redo, the hint and Solve, a picture of the
    // player's own, the keys and the help (form1_menu.cpp).
    ContextMenu contextMenu;

    // Ends the game as Close does, with the same save, but shows no goodbye
    // window: for an end the player did not ask for here, such as the end
    // of the desktop session.
    void CloseWithoutGoodbye();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void Form_Paint() override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The right button beside the board, the Menu key or Shift+F10.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The game buttons (form1_buttons.cpp).
    void btnNewGame_Click();
    void btnRepeat_Click();
    void btnReset_Click();
    void btnSettings_Click();
    void btnHelp_Click();
    void Command1_Click();
    void btnClose_Click();
    // Starts the music again once it has played to its end.
    void musicTimer_Timer();

    // A visible element of picItem at the next free index, placed and tagged.
    PictureBox& LoadBoardBox(std::int32_t X, std::int32_t Y, std::int16_t iWidth, std::int16_t iHeight,
                             const std::string& strTag);

    // The turns (form1_turns.cpp). A click on a marker turns its block; on
    // a tile, it only saves.
    void picItem_MouseUp(int index, int button, int x, int y);

    // What the play tells, seen and heard (form1_play.cpp): a turn's tiles
    // and its pieces moving, with its sound; the board afresh; the victory;
    // the ring and arrow of a hint.
    void ConnectPlay();
    void ShowTurn(const Turn& turn);
    void ShowBoard(bool pictureRead);
    void ShowVictory(const Win& win);
    void PointAt(const Turn& turn);

    // The commands of the key guide (form1_keys.cpp): the keys that ask for
    // them, and what each does.
    void AddKeys();
    void Run(Command command, const QKeySequence& key);
    bool CanRun(Command command) const;
    void MoveMarkerCursor(int rowStep, int columnStep);

    // The menu and the keyboard shortcuts window (form1_menu.cpp).
    void AddContextMenu();
    void OpenContextMenuFromKeys();
    void ShowKeys();
    // The buttons', markers' and score's tool tips, once the markers are
    // made (form1_tool_tips.cpp).
    void AddToolTips();

    // Loads the current picture afresh into imgImage, the tiles' source.
    void LoadCurrentPicture();

    // The player's own pictures: Ctrl+O opens one in a file chooser, and a
    // picture file dropped on the window is taken the same way.
    void OpenOwnPicture();
    // Cuts the picture in file to the board, keeps a copy beside the
    // settings and shows the game in play on it; or says why it cannot,
    // and changes nothing.
    void UseOwnPicture(const std::string& file);

    // The score as it stands, on the window.
    void ShowScore();

    // The marker the keys turn; the ring shows it once a key has played.
    std::int16_t cursorMarker_ = 1;
    // Where the file chooser opens: the last folder a picture came from.
    QString pictureFolder_;
    // Cleared for an end without the goodbye window.
    bool sayGoodbye_ = true;
};
