/*
 * Turns text commands into control of one open MIDI piece, and passes sounds straight to the
 * output. SendCommand parses a command and hands it to Carry, which sends OPEN and STATUS to their
 * own methods and carries out the rest itself. Open must succeed before another command can reach
 * the music: it sets the piece last, once the music and the output exist. The music asks a
 * function given at loading for each pass, from a rendition or else the synthesizer, and the
 * output's audio thread renders it.
 */
#include "audio/system_media_device.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_output.h"
#include "audio/fingerprint.h"
#include "audio/media_command.h"
#include "audio/music_playback.h"
#include "audio/rendition.h"
#include "audio/synthesized_pass.h"
#include "files/regular_file.h"
#include "text/ascii.h"

namespace {

// Passes are made at the first rate, while lengths and positions are counted at the second; if
// they differed, STATUS would drift from what is heard.
static_assert(kMusicSampleRate == AudioOutput::kSampleRate);

bool IsMidiFile(const std::string& file)
{
    const std::string upper = AsciiUppercase(file);
    return upper.ends_with(".MID") || upper.ends_with(".MIDI");
}

long Rounded(double milliseconds)
{
    return std::lround(milliseconds);
}

} // namespace

SystemMediaDevice::SystemMediaDevice(std::string soundfont, OutputOpener openOutput)
    : soundfont_(std::move(soundfont)), openOutput_(openOutput ? std::move(openOutput) : &AudioOutput::Open)
{
}

SystemMediaDevice::~SystemMediaDevice()
{
    if (piece_ && music_)
        music_->Unload();
}

void SystemMediaDevice::Start()
{
    // Set before the opener runs, so an opening that fails is not tried again: later sounds return
    // false and OPEN answers NoDevice.
    if (started_)
        return;
    started_ = true;
    output_ = openOutput_();
}

bool SystemMediaDevice::StartMusic()
{
    if (!music_ && output_) {
        music_ = std::make_unique<MusicPlayback>(AudioOutput::kSampleRate);
        // The callback holds a bare pointer, so the music, once made, is never replaced while the
        // output lives.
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
        // The closing zero needs room too: "1500" takes 5 bytes, so a replyLength of 4 is refused
        // and the reply stays empty.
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
    // Past this check a piece is open, so the code below uses the music and the output without
    // testing them for null.
    if (!piece_ || AsciiUppercase(command.alias) != AsciiUppercase(piece_->alias))
        return MediaError::NoSuchAlias;

    if (command.verb == "STATUS")
        return Status(command, reply);
    if (command.verb == "SET") {
        // Nothing is stored, as replies are in milliseconds anyway; another format is refused.
        const bool milliseconds = command.words.size() == 3 && command.words[0] == "TIME" &&
                                  command.words[1] == "FORMAT" &&
                                  (command.words[2] == "MILLISECONDS" || command.words[2] == "MS");
        return milliseconds ? MediaError::None : MediaError::BadParameter;
    }
    if (!command.words.empty())
        return MediaError::BadParameter;
    if (command.verb == "PLAY") {
        // A piece played to its end starts over, while one stopped midway goes on. Both sides are
        // rounded alike, so a finished piece compares equal.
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
    // Checked here: the synthesizer only parses the file in the background,
    // and skips a broken one unseen. A piece it would not take on is refused
    // alike, even with a rendition, which may be given up for it.
    auto timing = MidiTiming::Read(*bytes);
    if (!timing || !SynthesizedPass::TakesOn(*timing))
        return MediaError::CannotOpenFile;
    // The length in frames: 2,500 ms gives two and a half times the sample rate.
    const std::int64_t length = std::llround(timing->LengthMilliseconds() * AudioOutput::kSampleRate / 1000);
    // Only a piece with no rendition needs the synthesizer and its soundfont.
    const std::string renditionFile = RenditionFileOf(command.file);
    // The kept rendition serves again only for the same file name and the same piece bytes, so a
    // piece edited in place gets a fresh look.
    if (!rendition_ || rendition_->File() != renditionFile || rendition_->Tags().piece != Fingerprint(*bytes))
        rendition_ = Rendition::Open(renditionFile, *bytes, length, AudioOutput::kSampleRate);
    if ((!rendition_ || rendition_->Damaged()) && !IsSoundfontFile(soundfont_))
        return MediaError::NoDevice;
    // The bytes are moved into the function here, so the checks and the fingerprint that read them
    // must come before. It owns what it needs for later passes, each starting at frame from.
    music_->Load(
        [rendition = rendition_, soundfont = soundfont_, piece = std::move(*bytes)](std::int64_t from) -> std::unique_ptr<MusicPass> {
            // A rendition found damaged gives no more passes.
            if (rendition)
                if (auto pass = rendition->Pass(from))
                    return pass;
            return std::make_unique<SynthesizedPass>(kMusicSampleRate, soundfont, kMusicGain, piece, from);
        },
        length);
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
    // Capped, since frames are still counted while notes ring: 60,400 ms played of a 60,000 ms
    // piece reports 60,000.
    return std::min(length, Rounded(static_cast<double>(music_->PlayedFrames()) * 1000 / AudioOutput::kSampleRate));
}

std::shared_ptr<MediaDevice> ProcessMediaDevice()
{
    static const std::shared_ptr<MediaDevice> device = std::make_shared<SystemMediaDevice>();
    return device;
}
