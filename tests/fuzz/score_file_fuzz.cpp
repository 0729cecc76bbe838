// Any bytes as the scores file: the reading must neither crash nor hang,
// must keep every value in the range the game can add to, and what it read
// must come back the same from a save and a second reading.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "files/score_file.h"

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& saved)
{
    std::cerr << "score_file_fuzz: " << what << "\nsaved:\n" << saved << "\n";
    std::abort();
}

bool InRange(const ScoreRecord& r)
{
    constexpr std::int64_t kMostMs = 1'000'000'000'000;
    if (r.moves < 0 || r.ms < 0 || r.ms > kMostMs || r.newGameTurns < 0)
        return false;
    for (const auto& [turns, best] : r.best)
        if (turns < 1 || best.moves < 1 || best.ms < 0 || best.ms > kMostMs)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ScoreRecord read = ReadScore(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string saved = ScoreText(read);
    if (!InRange(read))
        Fail("a value out of range was read", saved);
    if (ReadScore(saved) != read)
        Fail("a save and a second reading changed the record", saved);
    return 0;
}
