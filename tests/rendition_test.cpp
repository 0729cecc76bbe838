// The game's own piece and its rendition, as built: played back, damaged in
// the ways a file can be, and heard beside a live render of the piece.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>

#include "audio/midi_timing.h"
#include "audio/music_player.h"
#include "audio/rendition.h"
#include "audio/synthesized_pass.h"
#include "driven_audio.h"
#include "temp_folder.h"

namespace {

using Samples = DrivenAudio::Samples;

const std::string kBuiltPiece = SWIVLET_BUILD_DATA "/sound/menu.mid";
const std::string kBuiltRendition = SWIVLET_BUILD_DATA "/sound/menu.ogg";

// The frame of a piece's last event, at 44.1 kHz; 0 for no piece.
std::int64_t LastEventFrame(const std::string& piece)
{
    const auto timing = MidiTiming::Read(piece);
    return timing ? std::llround(timing->LengthMilliseconds() * 44.1) : 0;
}

std::shared_ptr<Rendition> OpenBuiltRendition()
{
    const std::string piece = ReadFile(kBuiltPiece);
    return Rendition::Open(kBuiltRendition, piece, LastEventFrame(piece), 44100);
}

// An Ogg page's checksum: CRC-32 with polynomial 0x04c11db7, unreflected,
// over the page with its checksum field zero.
std::uint32_t OggChecksum(std::string_view page)
{
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(i >= 22 && i < 26 ? 0 : page[i]);
        crc ^= static_cast<std::uint32_t>(byte) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

struct OggPage {
    std::size_t start;
    std::size_t bodyStart;
    std::size_t end;
};

std::vector<OggPage> OggPages(const std::string& bytes)
{
    std::vector<OggPage> pages;
    for (std::size_t at = 0; at + 27 <= bytes.size() && bytes.compare(at, 4, "OggS") == 0;) {
        const auto segments = static_cast<std::uint8_t>(bytes[at + 26]);
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments && at + 27 + i < bytes.size(); ++i)
            body += static_cast<std::uint8_t>(bytes[at + 27 + i]);
        const std::size_t bodyStart = at + 27 + segments;
        pages.push_back({at, bodyStart, std::min(bytes.size(), bodyStart + body)});
        at = bodyStart + body;
    }
    return pages;
}

// Sets every page's checksum to match its bytes, as a file damaged with
// care would have them.
void MendChecksums(std::string& bytes)
{
    for (const OggPage& page : OggPages(bytes)) {
        const std::uint32_t crc = OggChecksum(std::string_view(bytes).substr(page.start, page.end - page.start));
        for (int i = 0; i < 4; ++i)
            bytes[page.start + 22 + i] = static_cast<char>((crc >> (8 * i)) & 0xff);
    }
}

void Randomize(std::string& bytes, std::size_t from, std::size_t to)
{
    std::mt19937 random(27);
    for (std::size_t i = from; i < to; ++i)
        bytes[i] = static_cast<char>(random());
}

// Writes a tag's value over with a digit, keeping its length.
void OverwriteTag(std::string& bytes, const std::string& name, char digit)
{
    const std::size_t at = bytes.find(name + "=");
    ASSERT_NE(at, std::string::npos) << name;
    for (std::size_t i = at + name.size() + 1; i < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[i]));
         ++i)
        bytes[i] = digit;
    MendChecksums(bytes);
}

struct DamageCase {
    const char* name;
    std::function<void(std::string& rendition)> damage;
    bool soundfont;
};

void PrintTo(const DamageCase& c, std::ostream* out)
{
    *out << c.name;
}

class RenditionDamageTest : public ::testing::TestWithParam<DamageCase> {
protected:
    TempFolder folder_;
};

// Whatever became of the rendition, the player never hears more than the
// piece's own peak, and the piece loops at its pace: played by the music
// player, it starts again at its end twice within two lengths of sound. Where the rendition cannot be trusted, the piece is
// heard live from the synthesizer, or without one in silence, and nothing
// is said.
TEST_P(RenditionDamageTest, ThePieceKeepsItsLevelAndItsPace)
{
    const auto built = OpenBuiltRendition();
    ASSERT_TRUE(built);
    // A live render's peak may differ from the decoded one by a fraction of
    // a dB; random data decodes 20 dB and more above it.
    const int loudest = built->Tags().peak * 112 / 100;
    std::filesystem::copy_file(kBuiltPiece, "menu.mid");
    std::string rendition = ReadFile(kBuiltRendition);
    if (GetParam().damage)
        GetParam().damage(rendition);
    if (!rendition.empty())
        WriteFile("menu.ogg", rendition);

    ::testing::internal::CaptureStderr();
    DrivenAudio audio(GetParam().soundfont ? kGeneralMidiSoundfont : "missing.sf2");
    clsMusic music(audio.device());
    music.PlayMusic("menu.mid");
    const std::string alias = "zunboMusic";
    if (audio.Fails("STATUS " + alias + " LENGTH")) {
        // Only a piece that can neither be played back nor synthesized.
        EXPECT_FALSE(GetParam().soundfont);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        return;
    }
    const long length = std::stol(audio.Send("STATUS " + alias + " LENGTH"));
    int restarts = 0;
    long advanced = 0;
    bool closed = false;
    Samples heard;
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         restarts < 2 && advanced < 2 * length + 2000 && std::chrono::steady_clock::now() < end;) {
        const long before = audio.Position(alias);
        const Samples block = audio.Hear(23);
        heard.insert(heard.end(), block.begin(), block.end());
        const long after = audio.Position(alias);
        advanced += after - before;
        // The music player's poll, as at every tick of its timer.
        music.RepeatMusic();
        // Without a soundfont, a rendition found damaged is not opened again.
        if (audio.Fails("STATUS " + alias + " POSITION")) {
            closed = true;
            break;
        }
        if (audio.Position(alias) < after)
            ++restarts;
        // A pass made by the synthesizer is waited for.
        if (after == before)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (closed) {
        EXPECT_FALSE(GetParam().soundfont);
        EXPECT_EQ(PeakOf(audio.Hear(1000)), 0);
    }
    else {
        EXPECT_EQ(restarts, 2);
    }
    EXPECT_LE(PeakOf(heard), loudest);
    if (GetParam().soundfont) {
        EXPECT_GT(PeakOf(heard), 100);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// The bodies of some pages in the middle of the audio.
void RandomPages(std::string& bytes, bool mended)
{
    const std::vector<OggPage> pages = OggPages(bytes);
    ASSERT_GT(pages.size(), 20u);
    for (std::size_t i = pages.size() / 4; i < pages.size() / 4 + 8; ++i)
        Randomize(bytes, pages[i].bodyStart, pages[i].end);
    if (mended)
        MendChecksums(bytes);
}

const std::vector<DamageCase> kDamages = {
    {"Whole", nullptr, true},
    {"RandomBytes", [](std::string& bytes) { Randomize(bytes, bytes.size() / 4, bytes.size() / 4 + 4096); }, true},
    {"RandomPagesWithChecksums", [](std::string& bytes) { RandomPages(bytes, true); }, true},
    {"CutAtHalf", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }, true},
    {"EndAtZero", [](std::string& bytes) { OverwriteTag(bytes, "SWIVLET_END_FRAME", '0'); }, true},
    {"EndPastTheEnd", [](std::string& bytes) { OverwriteTag(bytes, "SWIVLET_END_FRAME", '9'); }, true},
    {"Missing", [](std::string& bytes) { bytes.clear(); }, true},
};

std::vector<DamageCase> WithAndWithoutSoundfont()
{
    std::vector<DamageCase> cases = kDamages;
    for (DamageCase c : kDamages) {
        c.soundfont = false;
        cases.push_back(c);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, RenditionDamageTest, ::testing::ValuesIn(WithAndWithoutSoundfont()),
                         [](const auto& info) {
                             return std::string(info.param.name) + (info.param.soundfont ? "" : "NoSoundfont");
                         });

// A rendition beside a piece it was not made from is not played for it.
TEST(RenditionTest, IsPlayedOnlyForItsOwnPiece)
{
    TempFolder folder;
    std::string piece = ReadFile(kBuiltPiece);
    const std::int64_t lastEvent = LastEventFrame(piece);
    ASSERT_GT(lastEvent, 0);
    EXPECT_TRUE(Rendition::Open(kBuiltRendition, piece, lastEvent, 44100));
    // One byte of a track's end changed: the same length, another piece.
    piece[piece.size() - 1] ^= 1;
    EXPECT_FALSE(Rendition::Open(kBuiltRendition, piece, lastEvent, 44100));
    piece[piece.size() - 1] ^= 1;
    EXPECT_FALSE(Rendition::Open(kBuiltRendition, piece, lastEvent, 48000));
}

// Loudness in dBFS of each tenth of a second, of both channels.
std::vector<double> LoudnessOverTime(const Samples& stereo)
{
    constexpr std::size_t kWindow = 2 * 4410;
    std::vector<double> loudness;
    for (std::size_t at = 0; at + kWindow <= stereo.size(); at += kWindow) {
        double sum = 0;
        for (std::size_t i = at; i < at + kWindow; ++i)
            sum += static_cast<double>(stereo[i]) * stereo[i];
        loudness.push_back(10 * std::log10(sum / kWindow / (32768.0 * 32768.0) + 1e-12));
    }
    return loudness;
}

void Fft(std::vector<std::complex<double>>& values)
{
    const std::size_t n = values.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(values[i], values[j]);
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * M_PI / static_cast<double>(length));
        for (std::size_t i = 0; i < n; i += length) {
            std::complex<double> turn = 1;
            for (std::size_t k = 0; k < length / 2; ++k, turn *= step) {
                const std::complex<double> a = values[i + k], b = values[i + k + length / 2] * turn;
                values[i + k] = a + b;
                values[i + k + length / 2] = a - b;
            }
        }
    }
}

// The energy of the octaves from 62.5 Hz up, in dB, of the left and right
// channels summed, over the whole pass.
std::vector<double> OctaveSpectrum(const Samples& stereo)
{
    constexpr std::size_t kSize = 8192;
    std::vector<double> power(kSize / 2);
    for (std::size_t at = 0; at + 2 * kSize <= stereo.size(); at += 2 * kSize) {
        std::vector<std::complex<double>> values(kSize);
        for (std::size_t i = 0; i < kSize; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / kSize);
            values[i] = hann * (stereo[at + 2 * i] + stereo[at + 2 * i + 1]);
        }
        Fft(values);
        for (std::size_t i = 0; i < kSize / 2; ++i)
            power[i] += std::norm(values[i]);
    }
    std::vector<double> octaves;
    for (double low = 62.5; low < 16000; low *= 2) {
        double sum = 1e-9;
        for (std::size_t i = 0; i < kSize / 2; ++i) {
            const double hertz = static_cast<double>(i) * 44100 / kSize;
            if (hertz >= low && hertz < 2 * low)
                sum += power[i];
        }
        octaves.push_back(10 * std::log10(sum));
    }
    return octaves;
}

Samples WholePass(MusicPass& pass)
{
    Samples whole;
    std::vector<std::int16_t> block(2 * 1024);
    for (int rendered = 1024; rendered == 1024;) {
        rendered = pass.Render(block.data(), 1024);
        whole.insert(whole.end(), block.begin(), block.begin() + 2 * rendered);
    }
    return whole;
}

// The rendition is heard as the synthesizer plays the piece. A lossy codec
// keeps neither the samples nor their phase, so what is compared is what
// is heard: the loudness of each tenth of a second within 1 dB wherever the
// music is above -60 dBFS, and each octave's energy over the whole pass
// within 1.5 dB up to 8 kHz, where Vorbis at a low quality begins to cut.
// A wrong piece, a wrong gain (0.2 for 0.3 is 3.5 dB), a missing
// instrument or a pass out of step fails one or the other.
TEST(RenditionTest, SoundsAsTheSynthesizerPlaysThePiece)
{
    const auto rendition = OpenBuiltRendition();
    ASSERT_TRUE(rendition);
    const auto played = rendition->Pass(0);
    ASSERT_TRUE(played);
    const Samples decoded = WholePass(*played);
    EXPECT_EQ(static_cast<std::int64_t>(decoded.size() / 2), rendition->Tags().frames);
    EXPECT_FALSE(rendition->Damaged());

    SynthesizedPass live(kMusicSampleRate, kGeneralMidiSoundfont, kMusicGain, ReadFile(kBuiltPiece));
    ASSERT_TRUE(live.WaitUntilReady());
    const Samples synthesized = WholePass(live);
    ASSERT_TRUE(live.FinishedFrame());
    EXPECT_EQ(*live.FinishedFrame(), rendition->Tags().endFrame);
    ASSERT_NEAR(static_cast<double>(synthesized.size()), static_cast<double>(decoded.size()), 2 * 1024);

    const std::vector<double> heard = LoudnessOverTime(decoded);
    const std::vector<double> meant = LoudnessOverTime(synthesized);
    std::size_t compared = 0;
    for (std::size_t i = 0; i < std::min(heard.size(), meant.size()); ++i)
        if (meant[i] > -60) {
            ++compared;
            EXPECT_NEAR(heard[i], meant[i], 1.0) << "at " << i / 10.0 << " s";
        }
    EXPECT_GT(compared, meant.size() * 3 / 4);

    const std::vector<double> heardOctaves = OctaveSpectrum(decoded);
    const std::vector<double> meantOctaves = OctaveSpectrum(synthesized);
    for (std::size_t octave = 0; octave < 7; ++octave)
        EXPECT_NEAR(heardOctaves[octave], meantOctaves[octave], 1.5) << "octave from " << 62.5 * (1 << octave) << " Hz";
}

} // namespace
