/*
 * Keeps the game's keys, mouse actions and commands as rows of one constant table and answers
 * lookups from it. KeyGuide hands out the rows in their written order, and KeyUseOf walks the same
 * rows to find the one that carries a command. KeyName builds on KeyUseOf, while KeyNames works on
 * a row the caller already holds. Nothing changes the rows once the first call has built them.
 */
#include "ui/key_guide.h"

#include <cstdlib>
#include <vector>

namespace {

// Rows take their heading from these constants, so a group's wording is changed in one place.
constexpr char kBoard[] = "On the board";
constexpr char kGame[] = "Pictures, help and this list";
constexpr char kButtons[] = "Buttons, in every window";
constexpr char kAccessKeys[] = "Access keys: Alt and a caption's underlined letter";

// The table is built on the first call and lives until the program ends, so the span and the
// references given out from it stay valid.
const std::vector<KeyUse>& Guide()
{
    using enum Command;
    // A row fills either its keys or its gesture, never both, because KeyNames returns the gesture
    // alone when there is one. The order of the keys counts too: KeyName shows the first, so Redo
    // is named by Ctrl+Y and not by Ctrl+Shift+Z.
    static const std::vector<KeyUse> guide{
        {kBoard, {}, "Left button on a marker", "Turn the four tiles around it anti-clockwise"},
        {kBoard, {}, "Right button on a marker", "Turn them clockwise"},
        {kBoard, {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}, nullptr,
         "Move the ring from marker to marker", kMoveRing},
        {kBoard, {Qt::Key_Z}, nullptr, "Turn the four tiles around the ring anti-clockwise", kTurnAnticlockwise},
        {kBoard, {Qt::Key_X}, nullptr, "Turn them clockwise", kTurnClockwise},
        {kBoard, {Qt::Key_H}, nullptr,
         "A hint: the ring moves to the marker to turn next, its arrow the way to turn", kHint, "H&int"},
        {kBoard, {Qt::SHIFT | Qt::Key_H}, nullptr,
         "Solve: the game makes the turns to the whole picture; any key or click stops it", kSolve, "&Solve"},
        {kBoard, {Qt::CTRL | Qt::Key_Z}, nullptr, "Take back your last turn", kUndo, "&Undo"},
        {kBoard, {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z}, nullptr, "Make it again", kRedo, "&Redo"},
        {kGame, {Qt::CTRL | Qt::Key_O}, nullptr, "Open a picture of your own to play on", kOpenPicture,
         "&Open a picture..."},
        {kGame, {}, "A picture file dropped on the window", "The same, without the file chooser"},
        {kGame, {Qt::Key_F1}, nullptr, "Help: the rules beside the whole picture", kHelp, "&Help"},
        // Ctrl+? is Ctrl+Shift+/ on most layouts, and the X server reports
        // it as both at once.
        {kGame, {Qt::CTRL | Qt::Key_Question, Qt::CTRL | Qt::SHIFT | Qt::Key_Slash}, nullptr, "This list of keys",
         kKeyList, "&Keyboard shortcuts"},
        {kGame, {}, "Right button beside the board",
         "A menu: Undo, Redo, Hint, Solve, Open a picture..., keys, Help"},
        {kGame, {Qt::Key_Menu, Qt::SHIFT | Qt::Key_F10}, nullptr, "The same menu", kMenu},
        {kButtons, {Qt::Key_Tab, Qt::SHIFT | Qt::Key_Tab}, nullptr, "Move the focus ring from button to button"},
        {kButtons, {Qt::Key_Space}, nullptr, "Press the button, or flip the switch, in the focus ring"},
        {kButtons, {Qt::Key_Enter}, nullptr, "Press the button in the focus ring, or else OK or Close"},
        {kButtons, {Qt::Key_Escape}, nullptr, "Cancel or Close, in every window but the main one"},
        {kButtons, {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}, nullptr,
         "In the settings: the next difficulty or picture"},
        {kAccessKeys, {Qt::ALT | Qt::Key_N}, nullptr, "New random game"},
        {kAccessKeys, {Qt::ALT | Qt::Key_R}, nullptr, "Restart last game"},
        {kAccessKeys, {Qt::ALT | Qt::Key_C}, nullptr, "Clear; in the help, the victory and this window: Close"},
        {kAccessKeys, {Qt::ALT | Qt::Key_S}, nullptr, "Settings...; in the settings: Sound"},
        {kAccessKeys, {Qt::ALT | Qt::Key_M}, nullptr, "In the settings: Music"},
        {kAccessKeys, {Qt::ALT | Qt::Key_O}, nullptr, "Close the game"},
    };
    return guide;
}

} // namespace

std::span<const KeyUse> KeyGuide() { return Guide(); }

// The first row that matches wins. kNone is not for this search: it would match the first mouse
// row, which has no keys.
const KeyUse& KeyUseOf(Command command)
{
    for (const KeyUse& use : Guide())
        if (use.command == command)
            return use;
    // Every command but kNone has a row of its own.
    std::abort();
}

// front() needs at least one key, which each row with a command has.
QString KeyName(Command command) { return KeyUseOf(command).keys.front().toString(QKeySequence::NativeText); }

QStringList KeyNames(const KeyUse& use)
{
    if (use.gesture != nullptr)
        return {use.gesture};
    QStringList names;
    for (const QKeySequence& key : use.keys)
        names << key.toString(QKeySequence::NativeText);
    return names;
}
