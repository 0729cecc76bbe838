#include "audio/system_media_device.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "audio/audio_output.h"
#include "audio/media_command.h"
#include "audio/midi_synthesizer.h"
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

std::optional<std::string> ReadWholeFile(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    return bytes;
}

long Rounded(double milliseconds)
{
    return std::lround(milliseconds);
}

} // namespace

SystemMediaDevice::SystemMediaDevice(std::string soundfont) : soundfont_(std::move(soundfont)) {}

SystemMediaDevice::~SystemMediaDevice()
{
    if (piece_ && synthesizer_)
        synthesizer_->Unload();
}

void SystemMediaDevice::Start()
{
    if (started_)
        return;
    started_ = true;
    output_ = AudioOutput::Open();
}

// Only music needs the synthesizer: sounds alone never load it.
bool SystemMediaDevice::StartSynthesizer()
{
    if (!synthesizer_ && output_) {
        synthesizer_ = MidiSynthesizer::Create(AudioOutput::kSampleRate, soundfont_, kMusicGain);
        if (synthesizer_)
            output_->SetMusic([synthesizer = synthesizer_.get()](std::int16_t* stereo, int frames) {
                synthesizer->Render(stereo, frames);
            });
    }
    return synthesizer_ != nullptr;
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
            synthesizer_->Restart();
        else
            synthesizer_->Play();
    }
    else if (command.verb == "STOP")
        synthesizer_->Stop();
    else {
        synthesizer_->Unload();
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
    if (!StartSynthesizer())
        return MediaError::NoDevice;
    auto bytes = ReadWholeFile(command.file);
    if (!bytes)
        return MediaError::CannotOpenFile;
    // Checked here, since the synthesizer only parses the file once it
    // plays, on the audio thread, and then skips a broken one unseen.
    auto timing = MidiTiming::Read(*bytes);
    if (!timing || !synthesizer_->Load(*bytes))
        return MediaError::CannotOpenFile;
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
    if (synthesizer_->Finished())
        return length;
    return std::min(length, Rounded(piece_->timing.Milliseconds(synthesizer_->CurrentTick())));
}

std::shared_ptr<MediaDevice> ProcessMediaDevice()
{
    static const std::shared_ptr<MediaDevice> device = std::make_shared<SystemMediaDevice>();
    return device;
}
