#include "audio/system_media_device.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "audio/audio_output.h"
#include "audio/media_command.h"
#include "audio/recorded_music.h"
#include "files/regular_file.h"
#include "text/ascii.h"

namespace {

// The synthesizer's gain: the music plays at about -32 dBFS, some 16 dB
// under the turn sound, so it stays in the background.
constexpr double kMusicGain = 0.3;

bool IsMidiFile(const std::string& file)
{
    const std::string upper = AsciiUppercase(file);
    return upper.ends_with(".MID") || upper.ends_with(".MIDI");
}

// The player's cache, as the XDG base directories name it, or "" without
// one. Read at the first piece, so that whoever made the device can still
// point it elsewhere.
std::string MusicRecordingFolder()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // XDG ignores a relative one.
    if (cache && cache[0] == '/')
        return std::string(cache) + "/swivlet/music";
    if (home && home[0] == '/')
        return std::string(home) + "/.cache/swivlet/music";
    return {};
}

long Rounded(double milliseconds)
{
    return std::lround(milliseconds);
}

} // namespace

SystemMediaDevice::SystemMediaDevice(std::string soundfont) : soundfont_(std::move(soundfont)) {}

SystemMediaDevice::~SystemMediaDevice()
{
    if (piece_ && music_)
        music_->Unload();
}

void SystemMediaDevice::Start()
{
    if (started_)
        return;
    started_ = true;
    output_ = AudioOutput::Open();
}

// Only music needs the synthesizer: sounds alone never load it.
bool SystemMediaDevice::StartMusic()
{
    if (!music_ && output_) {
        music_ = std::make_unique<RecordedMusic>(AudioOutput::kSampleRate, soundfont_, kMusicGain,
                                                 MusicRecordingFolder());
        output_->SetMusic(
            [music = music_.get()](std::int16_t* stereo, int frames) { return music->Render(stereo, frames); });
    }
    return music_ != nullptr;
}

int SystemMediaDevice::SendCommand(const std::string& command, char* reply, int replyLength)
{
    if (reply && replyLength > 0)
        reply[0] = '\0';
    Start();
    std::string text;
    MediaError error = Carry(ParseMediaCommand(command), text);
    if (error == MediaError::None && !text.empty()) {
        if (!reply || replyLength <= static_cast<int>(text.size()))
            error = MediaError::ReplyTooLong;
        else
            std::copy(text.c_str(), text.c_str() + text.size() + 1, reply);
    }
    return static_cast<int>(error);
}

bool SystemMediaDevice::PlaySound(const std::string& file, std::uint32_t)
{
    Start();
    if (!output_)
        return false;
    output_->PlaySound(file);
    return true;
}

MediaError SystemMediaDevice::Carry(const MediaCommand& command, std::string& reply)
{
    if (command.verb == "OPEN")
        return Open(command);
    if (command.verb != "PLAY" && command.verb != "STOP" && command.verb != "CLOSE" && command.verb != "SET" &&
        command.verb != "STATUS")
        return MediaError::UnknownCommand;
    if (!piece_ || AsciiUppercase(command.alias) != AsciiUppercase(piece_->alias))
        return MediaError::NoSuchAlias;

    if (command.verb == "STATUS")
        return Status(command, reply);
    if (command.verb == "SET") {
        const bool milliseconds = command.words.size() == 3 && command.words[0] == "TIME" &&
                                  command.words[1] == "FORMAT" &&
                                  (command.words[2] == "MILLISECONDS" || command.words[2] == "MS");
        return milliseconds ? MediaError::None : MediaError::BadParameter;
    }
    if (!command.words.empty())
        return MediaError::BadParameter;
    if (command.verb == "PLAY") {
        if (PositionMilliseconds() >= Rounded(piece_->timing.LengthMilliseconds()))
            music_->Restart();
        else
            music_->Play();
        output_->Wake();
    }
    else if (command.verb == "STOP")
        music_->Stop();
    else {
        music_->Unload();
        piece_.reset();
    }
    return MediaError::None;
}

MediaError SystemMediaDevice::Open(const MediaCommand& command)
{
    if (command.file.empty() || command.alias.empty())
        return MediaError::BadParameter;
    if (piece_)
        return MediaError::AliasInUse;
    if (!IsMidiFile(command.file))
        return MediaError::UnsupportedFileType;
    if (!StartMusic())
        return MediaError::NoDevice;
    // Far more than any piece of music holds; a longer file is no piece.
    constexpr std::size_t kLargestPiece = 4 * 1024 * 1024;
    auto bytes = ReadRegularFile(command.file, kLargestPiece);
    if (!bytes)
        return MediaError::CannotOpenFile;
    // Checked here, since the synthesizer only parses the file once it
    // plays, in the background, and then skips a broken one unseen.
    auto timing = MidiTiming::Read(*bytes);
    if (!timing)
        return MediaError::CannotOpenFile;
    if (!music_->Load(*bytes))
        return MediaError::NoDevice;
    piece_ = Piece{command.alias, *timing};
    return MediaError::None;
}

MediaError SystemMediaDevice::Status(const MediaCommand& command, std::string& reply)
{
    if (command.words.size() != 1)
        return MediaError::BadParameter;
    if (command.words[0] == "LENGTH")
        reply = std::to_string(Rounded(piece_->timing.LengthMilliseconds()));
    else if (command.words[0] == "POSITION")
        reply = std::to_string(PositionMilliseconds());
    else
        return MediaError::BadParameter;
    return MediaError::None;
}

long SystemMediaDevice::PositionMilliseconds() const
{
    // Past the last event the last notes may still ring out; the piece
    // itself is over.
    const long length = Rounded(piece_->timing.LengthMilliseconds());
    if (music_->Finished())
        return length;
    return std::min(length, Rounded(music_->PlayedFrames() * 1000.0 / AudioOutput::kSampleRate));
}

std::shared_ptr<MediaDevice> ProcessMediaDevice()
{
    static const std::shared_ptr<MediaDevice> device = std::make_shared<SystemMediaDevice>();
    return device;
}
