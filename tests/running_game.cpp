/*
 * Brings the program's globals and main window up before a test and down after it. SetUp makes the
 * data folder and resets the globals, Start builds the window and hands it to CreateGlobals, and
 * TearDown closes and destroys it before resetting again.
 */
#include "running_game.h"

#include <filesystem>
#include <stdexcept>

#include <QApplication>
#include <QTest>

#include "app/globals.h"
#include "board/arrangement.h"

void ResetGlobals()
{
    gGlobals.reset();
    gMainForm = nullptr;
    gIndex = {};
    gStartupIndex = {};
    gRandomMoves = 0;
    gBackground = 0;
    gCustomImage.clear();
    gAppId.clear();
    gHomepageUrl.clear();
}

void RunningGame::SetUp()
{
    std::filesystem::create_directory("data");
    ResetGlobals();
}

void RunningGame::TearDown()
{
    CloseTopLevelWindows();
    window_.reset();
    ResetGlobals();
}

Form1& RunningGame::Start()
{
    window_ = std::make_unique<Form1>();
    EXPECT_TRUE(CreateGlobals(window_.get(), device_));
    window_->Show();
    // The tiles get their first painting with the window's first paint.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    return *window_;
}

void RunningGame::CloseTopLevelWindows()
{
    // The list is taken afresh until a whole pass closes nothing, so a window that refuses to
    // close ends the loop.
    for (bool closed = true; closed;) {
        closed = false;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible())
                closed = widget->close() || closed;
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

PictureBox& RunningGame::Tagged(const std::string& tag)
{
    PictureBox* found = nullptr;
    window_->picItem.ForEach([&](PictureBox& box) {
        if (box.Tag() == tag) {
            // The search goes on past the first match, so that a duplicate tag fails the test.
            EXPECT_EQ(found, nullptr) << "two boxes tagged " << tag;
            found = &box;
        }
    });
    if (found == nullptr)
        throw std::logic_error("no box tagged " + tag);
    return *found;
}
