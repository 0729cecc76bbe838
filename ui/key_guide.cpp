#include "ui/key_guide.h"

#include <array>

namespace {

constexpr char kBoard[] = "On the board";
constexpr char kGame[] = "Pictures, help and this list";
constexpr char kButtons[] = "Buttons, in every window";
constexpr char kAccessKeys[] = "Access keys: Alt and a caption's underlined letter";

constexpr auto kGuide = std::to_array<KeyUse>({
    {kBoard, "Left button on a marker", "Turn the four tiles around it anti-clockwise"},
    {kBoard, "Right button on a marker", "Turn them clockwise"},
    {kBoard, "Left, Right, Up, Down", "Move the ring from marker to marker"},
    {kBoard, "Z", "Turn the four tiles around the ring anti-clockwise"},
    {kBoard, "X", "Turn them clockwise"},
    {kBoard, "H", "A hint: the ring moves to the marker to turn next, its arrow the way to turn"},
    {kBoard, "Shift+H", "Solve: the game makes the turns to the whole picture; any key or click stops it"},
    {kBoard, "Ctrl+Z", "Take back your last turn"},
    {kBoard, "Ctrl+Y, Ctrl+Shift+Z", "Make it again"},
    {kGame, "Ctrl+O", "Open a picture of your own to play on"},
    {kGame, "A picture file dropped on the window", "The same, without the file chooser"},
    {kGame, "F1", "Help: the rules beside the whole picture"},
    {kGame, "Ctrl+?, Ctrl+Shift+/", "This list of keys"},
    {kGame, "Right button beside the board", "A menu: Undo, Redo, Hint, Solve, Open a picture..., keys, Help"},
    {kGame, "Menu, Shift+F10", "The same menu"},
    {kButtons, "Tab, Shift+Tab", "Move the focus ring from button to button"},
    {kButtons, "Space", "Press the button, or flip the switch, in the focus ring"},
    {kButtons, "Enter", "Press the button in the focus ring, or else OK or Close"},
    {kButtons, "Esc", "Cancel or Close, in every window but the main one"},
    {kButtons, "Left, Right, Up, Down", "In the settings: the next difficulty or picture"},
    {kAccessKeys, "Alt+N", "New random game"},
    {kAccessKeys, "Alt+R", "Restart last game"},
    {kAccessKeys, "Alt+C", "Clear; in the help, the victory and this window: Close"},
    {kAccessKeys, "Alt+S", "Settings...; in the settings: Sound"},
    {kAccessKeys, "Alt+M", "In the settings: Music"},
    {kAccessKeys, "Alt+O", "Close the game"},
});

} // namespace

std::span<const KeyUse> KeyGuide() { return kGuide; }

QStringList KeyNames(const KeyUse& use) { return QString::fromUtf8(use.keys).split(", "); }

QList<QKeySequence> KeySequences(const KeyUse& use)
{
    QList<QKeySequence> keys;
    for (const QString& name : KeyNames(use)) {
        // Words that are no key do not read back as they were written.
        const QKeySequence key = QKeySequence::fromString(name, QKeySequence::PortableText);
        if (key.count() == 1 && key.toString(QKeySequence::PortableText) == name)
            keys << key;
    }
    return keys;
}
