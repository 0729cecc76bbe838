#pragma once
// The game as the window tests run it: in a temporary folder of its own with
// a data folder, its music and sounds on a recording device, the main window
// made, initialised and shown as the program does. Each test starts and ends
// with every global at its value when the program starts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "recording_media_device.h"
#include "temp_folder.h"
#include "ui/controls/picture_box.h"
#include "ui/form1.h"

class RunningGame : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts up as the program does, from the settings file and the pictures
    // in the folder, and waits until the window is on the screen.
    Form1& Start();
    Form1& Window() { return *window_; }

    // A cell's tile and a marker, found by their tags as the game finds them.
    PictureBox& Tile(int cell) { return Tagged("p" + std::to_string(cell)); }
    PictureBox& Marker(int m) { return Tagged("x" + std::to_string(m)); }

    // Closing the main window opens the goodbye window: closes until no
    // window is left on the screen.
    static void CloseTopLevelWindows();

    TempFolder folder_;
    std::shared_ptr<RecordingMediaDevice> device_ = std::make_shared<RecordingMediaDevice>();
    std::unique_ptr<Form1> window_;

private:
    PictureBox& Tagged(const std::string& tag);
};

// Every global back to its value when the program starts.
void ResetGlobals();
