// Renders a MIDI piece once, as the game would synthesize it live, into an
// Ogg Vorbis file the game decodes instead, tagged with the piece it came
// from and the layout of its pass. The stream's serial number is fixed and
// the encoder deterministic, so the file is the same on every build.
// Usage: render_music INPUT.mid SOUNDFONT OUTPUT.ogg

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/audio_output.h"
#include "audio/fingerprint.h"
#include "audio/rendition_tags.h"
#include "audio/synthesized_pass.h"

namespace {

// Rendered in the blocks the game's output asks for, as it plays live.
constexpr int kBlockFrames = AudioOutput::kBufferFrames;
// The game decodes all the while the music plays, and each step up in
// quality costs more to decode (about 1.1 ms a second of music here, 1.4 at
// 0.4). Below 0 the encoder drops to a coarser mode whose noise comes within
// 12 dB of the music in places.
constexpr float kQuality = 0.0f;
constexpr int kSerial = 0x53574956;

[[noreturn]] void Fail(const std::string& why)
{
    std::fprintf(stderr, "render_music: %s\n", why.c_str());
    std::exit(1);
}

std::string Encode(const std::vector<std::int16_t>& stereo, const std::vector<std::string>& comments)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, static_cast<long>(kMusicSampleRate), kQuality) != 0)
        Fail("the Vorbis encoder refused its settings");
    vorbis_comment tags;
    vorbis_comment_init(&tags);
    for (const std::string& comment : comments)
        vorbis_comment_add(&tags, comment.c_str());
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerial);

    std::string file;
    ogg_page page;
    const auto append = [&file, &page] {
        file.append(reinterpret_cast<const char*>(page.header), page.header_len);
        file.append(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    ogg_packet headers[3];
    vorbis_analysis_headerout(&dsp, &tags, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers)
        ogg_stream_packetin(&stream, &header);
    // The audio starts on a page of its own, as decoders expect.
    while (ogg_stream_flush(&stream, &page))
        append();

    const std::size_t frames = stereo.size() / 2;
    for (std::size_t done = 0;;) {
        const std::size_t count = std::min<std::size_t>(kBlockFrames, frames - done);
        if (count > 0) {
            float** channels = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (std::size_t i = 0; i < count; ++i) {
                channels[0][i] = stereo[2 * (done + i)] / 32768.0f;
                channels[1][i] = stereo[2 * (done + i) + 1] / 32768.0f;
            }
        }
        // Zero frames written marks the end of the stream.
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        done += count;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    append();
            }
        }
        if (count == 0)
            break;
    }
    while (ogg_stream_flush(&stream, &page))
        append();

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&tags);
    vorbis_info_clear(&info);
    return file;
}

// What the game's decoder makes of a file: its frames, its loudest sample
// and its tags.
struct Decoded {
    // As its last page says, and as decoded.
    std::int64_t length = 0;
    std::int64_t frames = 0;
    int peak = 0;
    std::optional<RenditionTags> tags;
};

Decoded Decode(const std::string& file)
{
    struct Reader {
        const std::string& file;
        std::size_t at = 0;
    } reader{file};
    ov_callbacks callbacks = {};
    callbacks.read_func = [](void* into, std::size_t size, std::size_t count, void* source) -> std::size_t {
        Reader& r = *static_cast<Reader*>(source);
        const std::size_t bytes = std::min(size * count, r.file.size() - r.at);
        std::memcpy(into, r.file.data() + r.at, bytes);
        r.at += bytes;
        return size ? bytes / size : 0;
    };
    // Seekable, as the game opens it, so the length comes from the last page.
    callbacks.seek_func = [](void* source, ogg_int64_t offset, int whence) {
        Reader& r = *static_cast<Reader*>(source);
        const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? r.at : r.file.size();
        if (base + offset < 0 || base + offset > static_cast<ogg_int64_t>(r.file.size()))
            return -1;
        r.at = static_cast<std::size_t>(base + offset);
        return 0;
    };
    callbacks.tell_func = [](void* source) { return static_cast<long>(static_cast<Reader*>(source)->at); };
    OggVorbis_File vorbis;
    if (ov_open_callbacks(&reader, &vorbis, nullptr, 0, callbacks) != 0)
        Fail("the encoded music does not decode");
    const vorbis_info* info = ov_info(&vorbis, -1);
    if (info->channels != 2 || info->rate != static_cast<long>(kMusicSampleRate))
        Fail("the encoded music is not 44.1 kHz stereo");
    Decoded decoded;
    decoded.length = ov_pcm_total(&vorbis, -1);
    const vorbis_comment* comments = ov_comment(&vorbis, -1);
    std::vector<std::string_view> views;
    for (int i = 0; i < comments->comments; ++i)
        views.emplace_back(comments->user_comments[i], comments->comment_lengths[i]);
    decoded.tags = RenditionTags::Read(views);

    std::int16_t samples[2 * kBlockFrames];
    int section = 0;
    for (long bytes; (bytes = ov_read(&vorbis, reinterpret_cast<char*>(samples), sizeof samples, 0, 2, 1, &section));) {
        if (bytes < 0)
            Fail("the encoded music has a hole at frame " + std::to_string(decoded.frames));
        const long count = bytes / 2;
        for (long i = 0; i < count; ++i)
            decoded.peak = std::max(decoded.peak, std::abs(static_cast<int>(samples[i])));
        decoded.frames += count / 2;
    }
    ov_clear(&vorbis);
    return decoded;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s INPUT.mid SOUNDFONT OUTPUT.ogg\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string piece{std::istreambuf_iterator<char>(in), {}};
    if (!in.is_open() || in.bad() || piece.empty())
        Fail(std::string("cannot read ") + argv[1]);

    SynthesizedPass pass(kMusicSampleRate, argv[2], kMusicGain, piece);
    if (!pass.WaitUntilReady())
        Fail(std::string("FluidSynth cannot play ") + argv[1] + " on " + argv[2]);
    std::vector<std::int16_t> stereo;
    for (int rendered = kBlockFrames; rendered == kBlockFrames;) {
        const std::size_t at = stereo.size();
        stereo.resize(at + 2 * kBlockFrames);
        rendered = pass.Render(stereo.data() + at, kBlockFrames);
        stereo.resize(at + 2 * rendered);
    }
    const std::optional<std::int64_t> end = pass.FinishedFrame();
    if (!end)
        Fail("the piece never finished playing");

    RenditionTags tags{Fingerprint(piece), *end, static_cast<std::int64_t>(stereo.size() / 2), 0};
    // The peak is of the samples as the game will decode them, which the
    // encoding moves a little from those rendered.
    const Decoded first = Decode(Encode(stereo, {}));
    if (first.frames != tags.frames || first.length != tags.frames)
        Fail("the encoding decodes to " + std::to_string(first.frames) + " frames and says " +
             std::to_string(first.length) + ", not " + std::to_string(tags.frames));
    tags.peak = first.peak;

    std::vector<std::string> comments = tags.Comments();
    comments.push_back("TITLE=Swivlet menu music");
    const std::string file = Encode(stereo, comments);
    const Decoded second = Decode(file);
    if (second.frames != tags.frames || second.length != tags.frames || second.peak != tags.peak || second.tags != tags)
        Fail("the tagged encoding does not decode as the untagged one did");

    const std::string output = argv[3];
    const std::string temporary = output + ".new";
    std::ofstream out(temporary, std::ios::binary);
    out << file;
    out.close();
    std::error_code error;
    if (!out.good() || (std::filesystem::rename(temporary, output, error), error))
        Fail("cannot write " + output);
    return 0;
}
