#pragma once
// What the music player asks of the machine: media commands as text, and
// WAV sounds. The real one is SystemMediaDevice; tests put a recorder here.

#include <cstdint>
#include <string>

// Sound flag: return at once, while the sound plays on.
inline constexpr std::uint32_t SND_ASYNC = 1;

class MediaDevice {
public:
    virtual ~MediaDevice() = default;

    // Carries out one command text. A reply goes into reply as a NUL-ended
    // text of at most replyLength - 1 characters; a command that fails
    // leaves the reply empty. Returns 0 on success, else an error code.
    virtual int SendCommand(const std::string& command, char* reply, int replyLength) = 0;

    // Plays a WAV file with the given flags. False when it cannot.
    virtual bool PlaySound(const std::string& file, std::uint32_t flags) = 0;
};
