#pragma once
// A media device that records every call and answers status queries from a
// table, or fails every command like a device that cannot open the file.

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "audio/media_device.h"

class RecordingMediaDevice : public MediaDevice {
public:
    struct Sound {
        std::string file;
        std::uint32_t flags;
        bool operator==(const Sound&) const = default;
    };

    int SendCommand(const std::string& command, char* reply, int replyLength) override
    {
        commands.push_back(command);
        replyLengths.push_back(replyLength);
        auto found = replies.find(command);
        if (failAll || found == replies.end())
            return failAll ? 1 : 0;
        if (reply == nullptr || replyLength <= static_cast<int>(found->second.size()))
            return 2;
        std::strcpy(reply, found->second.c_str());
        return 0;
    }

    bool PlaySound(const std::string& file, std::uint32_t flags) override
    {
        sounds.push_back({file, flags});
        return true;
    }

    // Command text -> reply text.
    std::map<std::string, std::string> replies;
    bool failAll = false;

    std::vector<std::string> commands;
    std::vector<int> replyLengths;
    std::vector<Sound> sounds;
};
