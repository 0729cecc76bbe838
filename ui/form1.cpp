/*
 * Builds the main window and ties its controls to the game in play. The constructor places the
 * controls and connects their handlers; Form_Load then reads the settings, fills picItem with
 * markers and tiles, and resumes the play once they all exist. The hidden imgImage holds the whole
 * picture from which the tiles are painted, so it is loaded before any of them. Closing stops the
 * music timer and ends the play before the goodbye window, which sayGoodbye_ can suppress.
 */
#include "ui/form1.h"

#include "app/globals.h"
#include "app/settings.h"
#include "app/steady_clock.h"
#include "app/wait_ms.h"
#include "board/arrangement.h"
#include "files/data_folder.h"
#include "resources/built_in_art.h"
#include "ui/controls/picture_loader.h"
#include "ui/controls/pump_events.h"
#include "ui/goodbye_window.h"
#include "ui/tile_painting.h"

namespace {

constexpr int kClientWidth = 605;
constexpr int kClientHeight = 359;
constexpr char kCaption[] = "Swivlet";
// The offsets in Form_Load rest on these two sizes. A marker's centre must fall on a tile's lower
// right corner, so its offsets are the tile's plus 75 less half of 24: 120 + 75 - 12 = 183 across,
// and -50 + 75 - 12 = 13 down. Change a size and the offsets must follow.
constexpr int kMarkerSize = 24;
constexpr int kTileSize = 75;

} // namespace

Form1::Form1()
    : btnNewGame(this, "&New random game", 24, 24, 137, 25),
      btnRepeat(this, "&Restart last game", 24, 56, 137, 25),
      btnReset(this, "&Clear", 24, 104, 137, 25),
      btnSettings(this, "&Settings...", 24, 136, 137, 25),
      btnHelp(this, "Help me...", 88, 176, 73, 25),
      Command1(this, "Go to homepage", 24, 296, 137, 25),
      btnClose(this, "Cl&ose", 24, 328, 137, 25),
      imgImage(this),
      picItem0(this),
      picItem(picItem0),
      // Made before the markers, which therefore lie over it; the tiles are
      // put under everything.
      turnAnimation(this),
      markerRing(this),
      // The shuffle's pauses draw the turn seen moving, and nothing else.
      play(SteadyClockMs, {PumpEvents, [this](int ms) { WaitMs(ms, [this] { turnAnimation.Advance(); }); }}),
      scorePanel(*this),
      contextMenu(this)
{
    SetCaption(kCaption);
    SetFixedDialogBorder(kClientWidth, kClientHeight, true);
    setWindowIcon(WindowIcon());
    SetStartUpPosition(StartUpPosition::CentreScreen);

    // Each call puts its second button straight after its first, so the calls must run in chain
    // order. The Tab key then goes from New to Close, Settings, Restart, Clear, homepage and Help,
    // which differs from the order the buttons are made in.
    setTabOrder(&btnNewGame, &btnClose);
    setTabOrder(&btnClose, &btnSettings);
    setTabOrder(&btnSettings, &btnRepeat);
    setTabOrder(&btnRepeat, &btnReset);
    setTabOrder(&btnReset, &Command1);
    setTabOrder(&Command1, &btnHelp);

    imgImage.setGeometry(80, 208, 81, 33);
    imgImage.SetVisible(false);

    // A new box already takes the system's window and window-text colours.
    picItem0.setGeometry(24, 176, 33, 33);
    picItem0.SetVisible(false);

    musicTimer.SetInterval(1000);

    btnNewGame.Click = [this] { btnNewGame_Click(); };
    btnRepeat.Click = [this] { btnRepeat_Click(); };
    btnReset.Click = [this] { btnReset_Click(); };
    btnSettings.Click = [this] { btnSettings_Click(); };
    btnHelp.Click = [this] { btnHelp_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    btnClose.Click = [this] { btnClose_Click(); };
    // One handler serves the whole array; the index tells which marker or tile the button was
    // released on.
    picItem.MouseUp = [this](int index, int button, int x, int y) { picItem_MouseUp(index, button, x, y); };
    musicTimer.Tick = [this] { musicTimer_Timer(); };
    scorePanel.Due = [this] { ShowScore(); };
    ConnectPlay();
    AddKeys();
    AddContextMenu();
    setAcceptDrops(true);
}

void Form1::Form_Load()
{
    // The timer is laid out enabled: it ticks from the load on.
    musicTimer.SetEnabled(true);

    gMainForm = this;
    SetCaption(kCaption);
    SetPicture(LoadPicture(kBackdropResource, devicePixelRatioF()));
    ResetIndex();
    // These two values are set before LoadSettings, so they stand wherever it does not replace
    // them.
    gRandomMoves = 10;
    gBackground = 1;
    LoadSettings();

    const std::string markerImage = DataFile(kMarkerImage);
    // The first marker lies at (258, 88) and is 24 wide, so its centre is (270, 100). The first
    // tile, made below, starts at (195, 25) and is 75 wide, so its lower right corner is that same
    // point. Tags count from 1 along each row, "x" for markers and "p" for tiles.
    for (int i = 1; i <= kMarkerRows; ++i)
        for (int j = 1; j <= kMarkerColumns; ++j)
            CreatePictureBox(75 * j + 183, 75 * i + 13, markerImage, kMarkerSize, kMarkerSize,
                             "x" + std::to_string(kMarkerColumns * (i - 1) + j))
                .setCursor(Qt::PointingHandCursor);
    AddToolTips();

    LoadCurrentPicture();

    // Made after the markers, so the tiles take the later indices in picItem, and
    // CreatePictureBox2 has to lower each of them.
    for (int i = 1; i <= kTileRows; ++i)
        for (int j = 1; j <= kTileColumns; ++j)
            CreatePictureBox2(75 * j + 120, 75 * i - 50, i, j, kTileSize, kTileSize,
                              "p" + std::to_string(kTileColumns * (i - 1) + j));

    // Comes last because the play shows itself through the boxes and the picture prepared above.
    play.Resume();
}

PictureBox& Form1::CreatePictureBox(std::int32_t X, std::int32_t Y, const std::string& filename,
                                    std::int16_t iWidth, std::int16_t iHeight, const std::string& strTag)
{
    PictureBox& box = LoadBoardBox(X, Y, iWidth, iHeight, strTag);
    box.SetPicture(LoadPicture(filename, box.devicePixelRatioF()));
    return box;
}

PictureBox& Form1::CreatePictureBox2(std::int32_t X, std::int32_t Y, std::int32_t, std::int32_t,
                                     std::int16_t iWidth, std::int16_t iHeight, const std::string& strTag)
{
    PictureBox& box = LoadBoardBox(X, Y, iWidth, iHeight, strTag);
    // Tiles lie under everything else, so the markers over their corners
    // stay in sight and hear the releases there.
    box.lower();
    return box;
}

PictureBox& Form1::LoadBoardBox(std::int32_t X, std::int32_t Y, std::int16_t iWidth, std::int16_t iHeight,
                                const std::string& strTag)
{
    PictureBox& box = picItem.Load(picItem.Count() + 1);
    box.SetVisible(true);
    // A box without a tag would be inert; the board always passes one.
    if (strTag.empty())
        box.SetEnabled(false);
    box.setGeometry(X, Y, iWidth, iHeight);
    box.SetScaleMode(PictureBox::kScalePixels);
    box.SetTag(strTag);
    // The right button on the board turns or saves; it never opens the
    // window's menu.
    box.setContextMenuPolicy(Qt::PreventContextMenu);
    return box;
}

PictureBox* Form1::TaggedBox(const std::string& tag)
{
    PictureBox* found = nullptr;
    // The walk goes on after a match, so the null test is what keeps the first of several boxes
    // with one tag.
    picItem.ForEach([&](PictureBox& box) {
        if (found == nullptr && box.Tag() == tag)
            found = &box;
    });
    return found;
}

void Form1::LoadCurrentPicture() { imgImage.SetPicture(LoadPicture(ImagePath(), devicePixelRatioF())); }

void Form1::RedrawSwivlet()
{
    LoadCurrentPicture();
    // Each cell is mapped to itself, so cell 7 shows piece 7 of the picture and the arrangement is
    // not consulted.
    PaintEveryTile([](int cell) { return cell; });
}

// Called at the end of each paintEvent, once the backdrop is drawn, so the tiles are redrawn
// whenever the window is.
void Form1::Form_Paint() { RedrawTiles(); }

void Form1::Form_Unload()
{
    // The music plays on, but nothing starts it again once it ends.
    musicTimer.SetEnabled(false);
    play.End();
    if (sayGoodbye_)
        ShowGoodbye();
}

void Form1::CloseWithoutGoodbye()
{
    // Must be cleared before Unload, because closing runs Form_Unload, which reads it, before
    // Unload returns.
    sayGoodbye_ = false;
    Unload();
}

void Form1::musicTimer_Timer() { gGlobals->Music().RepeatMusic(); }

void Form1::ShowScore()
{
    // Moves, time and clock state are read afresh at each call, so the panel keeps in step with
    // the session whenever it asks through Due.
    const GameSession& session = play.Session();
    scorePanel.Show(session.Moves(), session.ElapsedMs(), session.ClockRuns());
}
