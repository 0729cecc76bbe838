#pragma once
// The machine's media device: MIDI pieces and WAV sounds, both through one
// sound output. It understands the commands
//   OPEN file ALIAS name        (a ".mid" file)
//   PLAY name, STOP name, CLOSE name
//   SET name TIME FORMAT milliseconds
//   STATUS name LENGTH | POSITION   (replies in decimal milliseconds)
// with keywords in any case. A command it cannot carry out returns an error
// code and leaves the reply empty. Calls come from one thread, the game's.
// A piece plays from its rendition beside it (rendition.h) when it has a
// whole one, else live on the General MIDI synthesizer (synthesized_pass.h).
// Without an output, or for a piece with neither, the game runs on in
// silence; so it does for a broken piece, and for one with more events
// than the synthesizer takes on (SynthesizedPass::TakesOn), which the device
// refuses to open.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "audio/media_device.h"
#include "audio/midi_timing.h"
#include "audio/music_synthesis.h"

class AudioOutput;
class MusicPlayback;
class Rendition;
struct MediaCommand;

enum class MediaError : int {
    None = 0,
    UnknownCommand,
    BadParameter,
    NoSuchAlias,
    AliasInUse,
    UnsupportedFileType,
    CannotOpenFile,
    NoDevice,
    ReplyTooLong,
};

class SystemMediaDevice : public MediaDevice {
public:
    using OutputOpener = std::function<std::unique_ptr<AudioOutput>()>;

    // Nothing is opened until the first command or sound; then the output
    // comes from openOutput.
    explicit SystemMediaDevice(std::string soundfont = kGeneralMidiSoundfont, OutputOpener openOutput = nullptr);
    ~SystemMediaDevice() override;
    SystemMediaDevice(const SystemMediaDevice&) = delete;
    SystemMediaDevice& operator=(const SystemMediaDevice&) = delete;

    int SendCommand(const std::string& command, char* reply, int replyLength) override;
    // Every sound plays without waiting, whatever the flags.
    bool PlaySound(const std::string& file, std::uint32_t flags) override;

private:
    struct Piece {
        std::string alias;
        MidiTiming timing;
    };

    // Opens the output, once.
    void Start();
    // Makes the music at the first piece; false without an output.
    bool StartMusic();
    MediaError Carry(const MediaCommand& command, std::string& reply);
    MediaError Open(const MediaCommand& command);
    MediaError Status(const MediaCommand& command, std::string& reply);
    long PositionMilliseconds() const;

    const std::string soundfont_;
    OutputOpener openOutput_;
    bool started_ = false;
    // Declared before the output, whose audio thread renders it, so that
    // the output closes first.
    std::unique_ptr<MusicPlayback> music_;
    std::unique_ptr<AudioOutput> output_;
    std::optional<Piece> piece_;
    // The last rendition opened, kept for the piece played again: one found
    // damaged stays given up.
    std::shared_ptr<Rendition> rendition_;
};

// The one device of the process, shared by whoever plays through it; it
// lives while anyone holds it, so it outlives a player that is released
// late, at static destruction.
std::shared_ptr<MediaDevice> ProcessMediaDevice();
