#include "audio/rendition.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "audio/fingerprint.h"
#include "audio/sound_libraries.h"

namespace {

// Far more than a rendition of any piece of the game's; a larger file is
// none, and its decoder's memory stays bounded.
constexpr std::int64_t kLargestRendition = 16 * 1024 * 1024;

// One decoder's view of the file: a place of its own in the shared
// descriptor, read without moving it.
struct Reader {
    int fd;
    std::int64_t size;
    std::int64_t at = 0;
};

std::size_t Read(void* into, std::size_t size, std::size_t count, void* source)
{
    auto* reader = static_cast<Reader*>(source);
    const std::int64_t wanted = std::min<std::int64_t>(static_cast<std::int64_t>(size * count), reader->size - reader->at);
    if (wanted <= 0)
        return 0;
    const ssize_t read = pread(reader->fd, into, static_cast<std::size_t>(wanted), reader->at);
    if (read <= 0)
        return 0;
    reader->at += read;
    return static_cast<std::size_t>(read);
}

int Seek(void* source, ogg_int64_t offset, int whence)
{
    auto* reader = static_cast<Reader*>(source);
    const std::int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? reader->at : reader->size;
    if (offset < -base || offset > reader->size - base)
        return -1;
    reader->at = base + offset;
    return 0;
}

long Tell(void* source)
{
    return static_cast<long>(static_cast<Reader*>(source)->at);
}

constexpr ov_callbacks kCallbacks{&Read, &Seek, nullptr, &Tell};

// A decoder over the file; closed with it.
class Decoder {
public:
    Decoder(const VorbisFileLibrary& vorbis, int fd, std::int64_t size) : vorbis_(vorbis), reader_{fd, size}
    {
        open_ = vorbis.ov_open_callbacks(&reader_, &file_, nullptr, 0, kCallbacks) == 0;
    }
    ~Decoder()
    {
        if (open_)
            vorbis_.ov_clear(&file_);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    bool open() const { return open_; }
    OggVorbis_File* file() { return &file_; }
    const VorbisFileLibrary& vorbis() const { return vorbis_; }

private:
    const VorbisFileLibrary& vorbis_;
    Reader reader_;
    OggVorbis_File file_{};
    bool open_ = false;
};

} // namespace

// One pass, decoded as it is played.
class RenditionPass : public MusicPass {
public:
    explicit RenditionPass(std::shared_ptr<Rendition> rendition)
        : rendition_(std::move(rendition)),
          decoder_(rendition_->vorbis_, rendition_->file_.fd(), rendition_->size_),
          // The same decoder on another machine may round a little otherwise.
          loudest_(rendition_->tags_.peak + rendition_->tags_.peak / 50 + 16)
    {
    }

    bool Start(std::int64_t from)
    {
        frame_ = from;
        return decoder_.open() && (from == 0 || decoder_.vorbis().ov_pcm_seek(decoder_.file(), from) == 0);
    }

    int Render(std::int16_t* stereo, int frames) override
    {
        const auto wanted = static_cast<int>(std::min<std::int64_t>(frames, rendition_->tags_.frames - frame_));
        if (wanted <= 0)
            return 0;
        if (!damaged_)
            Decode(stereo, wanted);
        // A damaged pass goes on in silence, so that the piece keeps its
        // pace.
        if (damaged_)
            std::fill_n(stereo, 2 * wanted, 0);
        frame_ += wanted;
        return wanted;
    }

    std::optional<std::int64_t> FinishedFrame() const override { return rendition_->tags_.endFrame; }

private:
    void Decode(std::int16_t* stereo, int frames)
    {
        constexpr int kFrameBytes = 2 * sizeof(std::int16_t);
        constexpr int kBigEndian = std::endian::native == std::endian::big;
        char* into = reinterpret_cast<char*>(stereo);
        for (int bytes = frames * kFrameBytes; bytes > 0 && !damaged_;) {
            int section = 0;
            const long read = decoder_.vorbis().ov_read(decoder_.file(), into, bytes, kBigEndian, 2, 1, &section);
            // A hole, a bad link, the end before the tags' end, or a second
            // stream chained on: none is in a whole rendition.
            damaged_ = read <= 0 || section != 0 || read % kFrameBytes != 0;
            into += read > 0 ? read : 0;
            bytes -= read > 0 ? static_cast<int>(read) : 0;
        }
        damaged_ = damaged_ || std::any_of(stereo, stereo + 2 * frames,
                                           [this](std::int16_t sample) { return std::abs(sample) > loudest_; });
        if (damaged_)
            rendition_->damaged_.store(true, std::memory_order_release);
    }

    const std::shared_ptr<Rendition> rendition_;
    Decoder decoder_;
    const int loudest_;
    std::int64_t frame_ = 0;
    bool damaged_ = false;
};

std::shared_ptr<Rendition> Rendition::Open(const std::string& file, std::string_view piece,
                                           std::int64_t lastEventFrame, int sampleRate)
{
    const VorbisFileLibrary* vorbis = VorbisFile();
    if (!vorbis)
        return nullptr;
    std::shared_ptr<Rendition> rendition(new Rendition(*vorbis, file));
    struct stat status {};
    if (!rendition->file_.open() || fstat(rendition->file_.fd(), &status) != 0 || status.st_size > kLargestRendition)
        return nullptr;
    rendition->size_ = status.st_size;
    Decoder decoder(*vorbis, rendition->file_.fd(), rendition->size_);
    if (!decoder.open())
        return nullptr;
    const vorbis_info* info = vorbis->ov_info(decoder.file(), -1);
    vorbis_comment* comment = vorbis->ov_comment(decoder.file(), -1);
    if (!info || !comment || info->channels != 2 || info->rate != sampleRate)
        return nullptr;
    std::vector<std::string_view> comments;
    for (int i = 0; i < comment->comments; ++i)
        comments.emplace_back(comment->user_comments[i], static_cast<std::size_t>(comment->comment_lengths[i]));
    const std::optional<RenditionTags> tags = RenditionTags::Read(comments);
    // The piece cannot be done before its last event, and the tags must
    // describe the audio there is.
    if (!tags || tags->piece != Fingerprint(piece) || tags->endFrame < lastEventFrame ||
        vorbis->ov_pcm_total(decoder.file(), -1) != tags->frames)
        return nullptr;
    rendition->tags_ = *tags;
    return rendition;
}

std::unique_ptr<MusicPass> Rendition::Pass(std::int64_t from)
{
    if (Damaged())
        return nullptr;
    auto pass = std::make_unique<RenditionPass>(shared_from_this());
    if (!pass->Start(from))
        return nullptr;
    return pass;
}

std::string RenditionFileOf(const std::string& piece)
{
    return std::filesystem::path(piece).replace_extension(".ogg").string();
}
