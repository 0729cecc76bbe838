// Every key findable in the game: the tool tips that name them, the
// keyboard shortcuts window that lists them all, and the key guide behind
// it held to the windows' real keys, the manual page and the README.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QRegularExpression>
#include <QShortcut>

#include "game_test.h"
#include "ui/help_window.h"
#include "ui/key_guide.h"
#include "ui/settings_dialog.h"
#include "ui/shortcuts_window.h"
#include "ui/victory_window.h"

namespace {

// A file that cannot be opened gives an empty string, not an error, so callers that need the text
// check that it is not empty.
std::string ReadSource(const std::filesystem::path& file)
{
    std::ifstream in(std::filesystem::path(SWIVLET_SOURCE_DIR) / file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The manual page's text as it reads, without the font changes and
// escapes of its markup.
std::string ManualText()
{
    // The font changes have to go before Names searches the text: in "\fBZ\fP" the B would stand
    // directly before the Z, and the key would not count as standing alone.
    QString page = QString::fromStdString(ReadSource("docs/swivlet.6.in"));
    page.remove(QRegularExpression(R"(\\f[BIRP])"));
    page.replace(R"(\-)", "-");
    page.replace(R"(\(mu)", "x");
    return page.toStdString();
}

// Whether name stands in text on its own: "Z" in "Z, X" but not in
// "Ctrl+Z", and "Ctrl+Z" not in "Ctrl+Shift+Z".
bool Names(const std::string& text, const QString& name)
{
    // The name is escaped because "Ctrl+?" holds two characters with a meaning of their own in a
    // pattern. The plus sign is among the characters that may not adjoin the name, which is what
    // keeps "Z" from being found in "Ctrl+Z".
    const QRegularExpression alone("(^|[^A-Za-z0-9+])" + QRegularExpression::escape(name) + "($|[^A-Za-z0-9+])");
    return alone.match(QString::fromStdString(text)).hasMatch();
}

// The keys the guide lists, each once.
QList<QKeySequence> GuideKeys()
{
    QList<QKeySequence> keys;
    for (const KeyUse& use : KeyGuide())
        for (const QKeySequence& key : KeySequences(use))
            if (!keys.contains(key))
                keys << key;
    return keys;
}

// The access keys of a window's buttons and switches: Alt and the letter
// after the "&" of their captions.
QList<QKeySequence> AccessKeys(const QWidget& window)
{
    // For a caption such as "Cl&ose" the result is Alt+O. A caption without an "&" gives an empty
    // sequence and is left out.
    QList<QKeySequence> keys;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (const QKeySequence key = QKeySequence::mnemonic(button->text()); !key.isEmpty())
            keys << key;
    return keys;
}

class KeyGuideTest : public GameTest {};

TEST_F(KeyGuideTest, TheButtonsAndMarkersToolTipsNameTheirKeys)
{
    Form1& window = Window();
    for (const CommandButton* button : {&window.btnNewGame, &window.btnRepeat, &window.btnReset,
                                        &window.btnSettings, &window.btnClose}) {
        // The expected key is taken from the caption, so a changed access key fails here until the
        // tool tip follows: "&New random game" asks for "(Alt+N)".
        const QString key = QKeySequence::mnemonic(button->text()).toString(QKeySequence::NativeText);
        ASSERT_FALSE(key.isEmpty()) << button->text().toStdString();
        EXPECT_TRUE(button->toolTip().contains("(" + key + ")")) << button->toolTip().toStdString();
    }
    // The help button's caption has no access key, so its tool tip has to name the window's
    // shortcuts instead.
    for (const char* key : {"F1", "Ctrl+?"})
        EXPECT_TRUE(Names(window.btnHelp.toolTip().toStdString(), key)) << key;
    EXPECT_FALSE(window.Command1.toolTip().isEmpty());
    EXPECT_FALSE(window.scorePanel.toolTip().isEmpty());

    for (int m = 1; m <= kLastMarker; ++m) {
        const QString tip = Marker(m).toolTip();
        // Each button is tied to its direction and its key in one phrase, so a tool tip with the
        // two directions swapped fails.
        EXPECT_TRUE(tip.contains(QRegularExpression(R"(anti-clockwise with the left button, or Z\b)")))
            << m << tip.toStdString();
        EXPECT_TRUE(tip.contains(QRegularExpression(R"(\bclockwise with the right button, or X\b)")))
            << m << tip.toStdString();
    }
    EXPECT_TRUE(Tile(1).toolTip().isEmpty()) << "a tile turns nothing";
}

TEST_F(KeyGuideTest, CtrlQuestionMarkOpensTheKeyListOnAnyLayout)
{
    // Keyboard layouts report this key differently: some deliver the question mark itself, others
    // the slash with Shift held. Both have to open exactly one window.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } presses[] = {
        {Qt::Key_Question, Qt::ControlModifier},
        {Qt::Key_Slash, Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(QKeySequence(press.key | press.modifiers).toString().toStdString());
        EXPECT_EQ(ModalWindowsDuring([&] { Press(press.key, press.modifiers); }),
                  std::vector<std::string>{"Keyboard shortcuts"});
    }
    EXPECT_TRUE(ModalWindowsDuring([&] { Press(Qt::Key_Slash, Qt::ControlModifier); }).empty())
        << "Ctrl+/ is no key of the game";
}

TEST_F(KeyGuideTest, TheKeyListClosesWithEscEnterAndItsCloseButton)
{
    // Each way gets a fresh window. The list is tried with the focus inside it because a table
    // handles key presses itself and could keep Enter or Esc from the window.
    const struct {
        const char* way;
        std::function<void(frmShortcuts&)> close;
    } ways[] = {
        {"Esc", [](frmShortcuts& keys) { QTest::keyClick(&keys, Qt::Key_Escape); }},
        {"Enter", [](frmShortcuts& keys) { QTest::keyClick(&keys, Qt::Key_Return); }},
        {"Enter in the list", [](frmShortcuts& keys) {
             keys.lstKeys.setFocus();
             QTest::keyClick(&keys.lstKeys, Qt::Key_Return);
         }},
        {"Esc in the list", [](frmShortcuts& keys) {
             keys.lstKeys.setFocus();
             QTest::keyClick(&keys.lstKeys, Qt::Key_Escape);
         }},
        {"Close", [](frmShortcuts& keys) { QTest::mouseClick(&keys.btnClose, Qt::LeftButton); }},
        {"Alt+C", [](frmShortcuts& keys) {
             // An access key is heard in the active window.
             keys.activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(&keys));
             QTest::keyClick(keys.windowHandle(), Qt::Key_C, Qt::AltModifier);
             // It presses its button as a click does, a moment later.
             EXPECT_TRUE(QTest::qWaitFor([&] { return !keys.isVisible(); }, 1000));
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        frmShortcuts keys;
        bool closed = false;
        // ShowModal returns only once the window is closed, so the closing is queued beforehand
        // and runs inside the modal loop.
        QTimer::singleShot(0, &keys, [&] {
            EXPECT_EQ(QApplication::activeModalWidget(), &keys) << "modal to the main window";
            way.close(keys);
            closed = !keys.isVisible();
            // Without this, a way that fails to close the window would leave ShowModal waiting
            // forever, instead of failing the check below.
            if (!closed)
                keys.Unload();
        });
        keys.ShowModal(Window());
        EXPECT_TRUE(closed);
    }
}

TEST_F(KeyGuideTest, TheKeyListShowsEveryKeyAndMouseActionOfTheGame)
{
    frmShortcuts window;
    QStringList listed;
    QString said;
    for (int row = 0; row < window.lstKeys.rowCount(); ++row)
        if (const QTableWidgetItem* does = window.lstKeys.item(row, 1)) {
            // One row can hold several keys, such as "Z, X". Splitting them lets each be looked up
            // as a whole entry, so "Z" is not satisfied by "Ctrl+Z".
            listed << window.lstKeys.item(row, 0)->text().split(", ");
            said += does->text() + '\n';
        }
    for (const char* key : {"Left", "Right", "Up", "Down", "Z", "X", "Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z", "Ctrl+O",
                            "F1", "Ctrl+?", "Ctrl+Shift+/", "Menu", "Shift+F10", "Tab", "Shift+Tab", "Space",
                            "Enter", "Esc", "Alt+N", "Alt+R", "Alt+C", "Alt+S", "Alt+O", "Alt+M",
                            "Left button on a marker", "Right button on a marker", "Right button beside the board",
                            "A picture file dropped on the window"})
        EXPECT_TRUE(listed.contains(key)) << key;
    for (const char* does : {"anti-clockwise", "clockwise", "Take back", "again", "ring", "Help", "menu",
                             "New random game", "Restart last game", "Clear", "Settings", "Close", "Music", "Sound"})
        EXPECT_TRUE(said.contains(does)) << does;
}

TEST_F(KeyGuideTest, EveryKeyTheWindowsAnswerIsInTheGuide)
{
    const QList<QKeySequence> guide = GuideKeys();
    QList<QKeySequence> answered;
    // A shortcut can carry more than one key sequence, so keys() is used to collect them all.
    for (const QShortcut* shortcut : Window().findChildren<QShortcut*>())
        answered << shortcut->keys();
    // If the search for shortcuts found nothing, the loop at the end would have nothing to check
    // and the test would pass.
    ASSERT_GE(answered.size(), 14) << "the main window's own keys were not found";
    // These windows are temporaries that are never shown and are gone after this statement; the
    // list keeps its own copies of their keys. A new window with access keys has to be added here
    // to be covered.
    answered << AccessKeys(Window()) << AccessKeys(frmOptions()) << AccessKeys(frmHelp()) << AccessKeys(frmVictory())
             << AccessKeys(frmShortcuts());
    for (const QKeySequence& key : answered)
        EXPECT_TRUE(guide.contains(key)) << key.toString().toStdString();
}

TEST_F(KeyGuideTest, EveryKeyInTheGuideIsInTheManualPageAndTheReadme)
{
    const std::string manual = ManualText();
    const std::string readme = ReadSource("README.md");
    ASSERT_FALSE(manual.empty());
    ASSERT_FALSE(readme.empty());
    // The two texts are held to different forms: the manual page to the names from KeyNames, the
    // README to each key sequence as Qt writes it.
    for (const KeyUse& use : KeyGuide()) {
        for (const QString& name : KeyNames(use))
            EXPECT_TRUE(Names(manual, name)) << "the manual page: " << name.toStdString();
        for (const QKeySequence& key : KeySequences(use))
            EXPECT_TRUE(Names(readme, key.toString())) << "the README: " << key.toString().toStdString();
    }
}

} // namespace
