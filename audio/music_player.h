#pragma once
// The background music and the turn sound. The music is one MIDI piece at a
// time, on the device alias "zunboMusic", started again from its beginning
// by the poll RepeatMusic once it has played to its end. Callers check the
// music and sound switches; the player never does.

#include <cstdint>
#include <optional>
#include <string>

#include "audio/media_device.h"

class clsMusic {
public:
    // Talks only to device, which must outlive the player.
    explicit clsMusic(MediaDevice& device);
    // Stops and closes the piece if one is playing.
    ~clsMusic();
    clsMusic(const clsMusic&) = delete;
    clsMusic& operator=(const clsMusic&) = delete;

    // Plays a WAV file once, without waiting; the music plays on.
    void Sound(const std::string& strfile);
    // Starts a piece from its beginning, unless one is playing already.
    void PlayMusic(const std::string& strfile);
    // The poll: starts the piece again once it has played to its end.
    void RepeatMusic();
    // Stops the piece and closes the device.
    void StopMusic();

private:
    void ReadLength();
    void OpenMusic(const std::string& strfile);
    void ReadPosition();
    void SendStop();
    // Sets milliseconds and asks for a status item; its reply as a number.
    std::optional<std::int32_t> ReadStatus(const std::string& item);
    void Send(const std::string& command);

    // True (-1) once the device was asked to play, even if it failed to
    // open the file: the poll then keeps trying.
    std::int16_t fPlaying = 0;
    // Reported length minus 10 ms, so a position near the end counts as the
    // end; -1 when the length could not be read.
    std::int32_t lLength = -1;
    std::int32_t lPosition = -1;
    std::string strCurrentFile;

    MediaDevice& fDevice;
};
