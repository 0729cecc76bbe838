/*
 * Plays one piece of music at a time by sending text commands to the media device under a fixed
 * alias. PlayMusic opens the file, starts it and reads its length; RepeatMusic, meant to be called
 * again and again, compares the position with that length and starts the piece over. While
 * fPlaying is 0, polling and stopping send nothing.
 */
#include "audio/music_player.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <optional>

namespace {

const std::string kAlias = "zunboMusic";
constexpr int kReplyLength = 255;
constexpr std::int16_t kTrue = -1;

// The whole text as a signed 32-bit decimal, if it is one.
std::optional<std::int32_t> ToInt32(const std::string& text)
{
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace

clsMusic::clsMusic(MediaDevice& device) : fDevice(device) {}

clsMusic::~clsMusic()
{
    StopMusic();
}

void clsMusic::Sound(const std::string& strfile)
{
    fDevice.PlaySound(strfile, SND_ASYNC);
}

void clsMusic::PlayMusic(const std::string& strfile)
{
    if (!fPlaying) {
        OpenMusic(strfile);
        Send("PLAY " + kAlias);
        ReadLength();
        strCurrentFile = strfile;
    }
    fPlaying = kTrue;
}

void clsMusic::RepeatMusic()
{
    if (!fPlaying)
        return;
    ReadPosition();
    if (lPosition >= lLength) {
        // StopMusic has to come first: PlayMusic opens nothing while fPlaying is set, and closing
        // frees the alias for the next OPEN.
        StopMusic();
        PlayMusic(strCurrentFile);
    }
}

void clsMusic::StopMusic()
{
    if (fPlaying) {
        SendStop();
        Send("CLOSE " + kAlias);
    }
    fPlaying = 0;
}

void clsMusic::ReadLength()
{
    // Reset first, so that a failed reading does not leave the previous piece's length in force. A
    // reply of 12000 gives 11990.
    lLength = -1;
    const auto length = ReadStatus("LENGTH");
    // A length this far below zero cannot be shortened by 10 ms; it is as
    // unusable as no length at all.
    if (length && *length >= std::numeric_limits<std::int32_t>::min() + 10)
        lLength = *length - 10;
}

void clsMusic::OpenMusic(const std::string& strfile)
{
    Send("OPEN " + strfile + " ALIAS " + kAlias);
}

void clsMusic::ReadPosition()
{
    lPosition = ReadStatus("POSITION").value_or(-1);
}

void clsMusic::SendStop()
{
    Send("STOP " + kAlias);
}

std::optional<std::int32_t> clsMusic::ReadStatus(const std::string& item)
{
    // The unit is set before each query, so that length and position can be compared.
    Send("SET " + kAlias + " TIME FORMAT milliseconds");
    char reply[kReplyLength] = {};
    fDevice.SendCommand("STATUS " + kAlias + " " + item, reply, kReplyLength);
    return ToInt32(std::string(reply, strnlen(reply, kReplyLength)));
}

void clsMusic::Send(const std::string& command)
{
    fDevice.SendCommand(command, nullptr, 0);
}
