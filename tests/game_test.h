#pragma once
// The game started on a picture of its own, as the player drives it: the
// mouse on markers and tiles, and what each turn leaves on screen, in the
// settings file and on the sound device.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "board/arrangement.h"
#include "board/block.h"
#include "files/data_folder.h"
#include "running_game.h"
#include "save_counter.h"
#include "test_pictures.h"
#include "ui/form1.h"
#include "ui/victory_window.h"

// The arrangement after one turn, worked out by hand from the pieces' paths.
inline Arrangement Turned(Arrangement before, const Block& b, bool clockwise)
{
    Arrangement after = before;
    if (clockwise) {
        after[b.TL] = before[b.BL];
        after[b.BL] = before[b.BR];
        after[b.BR] = before[b.TR];
        after[b.TR] = before[b.TL];
    } else {
        after[b.TL] = before[b.TR];
        after[b.TR] = before[b.BR];
        after[b.BR] = before[b.BL];
        after[b.BL] = before[b.TL];
    }
    return after;
}

// Every cell holding its own piece.
inline Arrangement Solved()
{
    Arrangement solved{};
    for (int cell = 1; cell <= kLastCell; ++cell)
        solved[cell] = static_cast<std::int16_t>(cell);
    return solved;
}

// The game started on a picture of its own, its saves counted from then on.
class GameTest : public RunningGame {
protected:
    void SetUp() override
    {
        RunningGame::SetUp();
        ASSERT_TRUE(picture_.save("data/1.dta", "PNG"));
        Start();
        ASSERT_FALSE(HasFailure()) << "the game did not come up";
        ASSERT_TRUE(saves_.Watching());
        saves_.Saves();
    }

    // Presses and releases a mouse button over the middle of box.
    void Release(PictureBox& box, Qt::MouseButton button)
    {
        const QPoint middle = box.geometry().center();
        QTest::mouseClick(window_->windowHandle(), button, {}, middle);
    }

    // Presses keys in the main window, as the keyboard does.
    void Press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        // As the window system gives it back after a modal window closes.
        Window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window()));
        QTest::keyClick(Window().windowHandle(), static_cast<Qt::Key>(key), modifiers);
    }
    void Undo() { Press(Qt::Key_Z, Qt::ControlModifier); }
    void Redo() { Press(Qt::Key_Y, Qt::ControlModifier); }

    // Drags file from elsewhere and drops it on the window over a tile,
    // through the application as the window system's drop arrives.
    bool DropOnTheBoard(const QString& file)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        const QPointF at = Tile(7).rect().center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&Tile(7), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&Tile(7), &drop);
        return drop.isAccepted();
    }

    // The menu open now, or null.
    static QMenu* OpenMenu()
    {
        QApplication::processEvents();
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    // The entry whose caption starts with caption, its access key's "&" left
    // out.
    static QAction& Entry(QMenu& menu, const QString& caption)
    {
        for (QAction* action : menu.actions())
            if (action->text().remove('&').startsWith(caption + '\t'))
                return *action;
        throw std::logic_error("no entry " + caption.toStdString());
    }

    // Chooses the entry with the mouse, as the player does.
    static void Choose(QMenu& menu, const QString& caption)
    {
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(&Entry(menu, caption)).center());
    }

    // Runs action while closing every modal window that opens meanwhile;
    // gives the captions of those windows.
    static std::vector<std::string> ModalWindowsDuring(const std::function<void()>& action)
    {
        std::vector<std::string> captions;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                captions.push_back(modal->windowTitle().toStdString());
                modal->close();
            }
        });
        closer.start(10);
        action();
        return captions;
    }

    // Runs action while closing every victory window that opens meanwhile,
    // and then waits up to waitMs for one; gives what each said under
    // "Victory!".
    static std::vector<std::string> VictoriesDuring(const std::function<void()>& action, int waitMs = 0)
    {
        std::vector<std::string> said;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&said] {
            if (auto* victory = dynamic_cast<frmVictory*>(QApplication::activeModalWidget())) {
                said.push_back(victory->lblResult.Caption());
                victory->btnClose.click();
            }
        });
        closer.start(10);
        action();
        if (waitMs > 0 && said.empty() && !QTest::qWaitFor([&] { return !said.empty(); }, waitMs))
            ADD_FAILURE() << "no victory in " << waitMs << " ms";
        return said;
    }

    void ExpectTilesShowTheArrangement() { ExpectTilesShowTheArrangementIn(picture_); }
    void ExpectTilesShowTheArrangementIn(const QImage& picture)
    {
        for (int cell = 1; cell <= kLastCell; ++cell) {
            const int piece = gIndex[cell];
            EXPECT_EQ(Tile(cell).Image(), PieceSquare(picture, piece)) << "cell " << cell << " piece " << piece;
        }
    }

    int TurnSounds() const
    {
        return static_cast<int>(std::count(device_->sounds.begin(), device_->sounds.end(),
                                           RecordingMediaDevice::Sound{DataFile(kTurnSound), SND_ASYNC}));
    }

    const QImage picture_ = PositionPicture();
    SaveCounter saves_{folder_.path()};
};
