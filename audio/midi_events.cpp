/*
 * Checks the file header, then hands each track chunk to WalkTrack, which decodes the events and
 * passes them to the callback one at a time. Reading goes through ByteReader, which gives nothing
 * rather than run past the end, and such a miss ends the whole walk without a result. Events
 * reported before a failure stay reported, so a caller must discard what it gathered when no
 * division comes back.
 */
#include "audio/midi_events.h"

namespace {

// Reads big-endian numbers and variable-length quantities, failing softly
// at the end of the bytes.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }
    // pos_ never passes the size, so this subtraction cannot wrap around.
    bool Has(std::size_t count) const { return bytes_.size() - pos_ >= count; }

    std::optional<std::uint32_t> Number(int size)
    {
        if (!Has(size))
            return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | static_cast<std::uint8_t>(bytes_[pos_++]);
        return value;
    }

    // Seven bits a byte, highest first, a set top bit meaning that more follow: 0x81 0x48 gives 1
    // * 128 + 72 = 200. A fourth byte with that bit still set fails.
    std::optional<std::uint32_t> VariableLength()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            auto byte = Number(1);
            if (!byte)
                return std::nullopt;
            value = (value << 7) | (*byte & 0x7f);
            if (!(*byte & 0x80))
                return value;
        }
        return std::nullopt;
    }

    std::optional<std::string_view> Take(std::size_t count)
    {
        if (!Has(count))
            return std::nullopt;
        auto part = bytes_.substr(pos_, count);
        pos_ += count;
        return part;
    }

    std::optional<std::uint8_t> Peek() const
    {
        if (AtEnd())
            return std::nullopt;
        return static_cast<std::uint8_t>(bytes_[pos_]);
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// Walks one track's events up to its end-of-track event.
bool WalkTrack(std::string_view data, const std::function<bool(const MidiEvent&)>& onEvent)
{
    ByteReader in(data);
    MidiEvent event;
    std::uint8_t runningStatus = 0;
    while (!in.AtEnd()) {
        auto delta = in.VariableLength();
        auto first = in.Peek();
        if (!delta || !first)
            return false;
        event.tick += *delta;
        event.status = *first;
        event.metaType = 0;
        // A first byte below 0x80 is already data: it has only been peeked at, so Take below still
        // gets it as part of the body. With no running status in force the track fails.
        event.runningStatus = !(*first & 0x80);
        if (!event.runningStatus)
            in.Number(1);
        else if (runningStatus)
            event.status = runningStatus;
        else
            return false;

        std::optional<std::uint32_t> length;
        if (event.status == 0xff) {
            auto type = in.Number(1);
            length = in.VariableLength();
            if (!type)
                return false;
            event.metaType = static_cast<std::uint8_t>(*type);
        }
        else if (event.status == 0xf0 || event.status == 0xf7) {
            length = in.VariableLength();
            runningStatus = 0;
        }
        else if (event.status >= 0xf0) {
            return false;
        }
        else {
            runningStatus = event.status;
            const std::uint8_t kind = event.status & 0xf0;
            // Program change and channel pressure carry one data byte, the other channel messages
            // two; a callback can count on that many being there.
            length = (kind == 0xc0 || kind == 0xd0) ? 1 : 2;
        }
        if (!length)
            return false;
        auto body = in.Take(*length);
        if (!body)
            return false;
        event.data = *body;
        if (!onEvent(event))
            return false;
        // The callback has seen the end-of-track event by now; bytes after it are left unread.
        if (event.status == 0xff && event.metaType == 0x2f)
            break;
    }
    return true;
}

} // namespace

std::optional<int> WalkMidiEvents(std::string_view bytes, const std::function<bool(const MidiEvent&)>& onEvent)
{
    ByteReader in(bytes);
    auto id = in.Take(4);
    auto headerLength = in.Number(4);
    // At least six header bytes make the three reads below sure to succeed, which is why their
    // results are used unchecked.
    if (!id || *id != "MThd" || !headerLength || *headerLength < 6)
        return std::nullopt;
    auto header = in.Take(*headerLength);
    if (!header)
        return std::nullopt;
    ByteReader head(*header);
    const auto format = head.Number(2);
    const auto trackCount = head.Number(2);
    const auto division = head.Number(2);
    // Format 2 holds separate pieces; frame-based timing the synthesizer
    // cannot play either.
    if (*format > 1 || *trackCount == 0 || *division == 0 || (*division & 0x8000))
        return std::nullopt;

    std::uint32_t tracksRead = 0;
    // Only MTrk chunks count, so a file with fewer tracks than its header says runs out of bytes
    // and fails.
    while (tracksRead < *trackCount) {
        auto chunkId = in.Take(4);
        auto chunkLength = in.Number(4);
        if (!chunkId || !chunkLength)
            return std::nullopt;
        auto chunk = in.Take(*chunkLength);
        if (!chunk)
            return std::nullopt;
        if (*chunkId != "MTrk")
            continue; // chunks of other kinds are skipped, as the standard asks
        if (!WalkTrack(*chunk, onEvent))
            return std::nullopt;
        ++tracksRead;
    }
    return static_cast<int>(*division);
}
