// Any bytes as an INI file: looking up the keys the game asks for, and a
// section and key taken from the input itself, must neither crash nor hang;
// a value is at most 511 characters and comes from the file, and a key the
// file cannot hold gives the default.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "files/setup_file.h"
#include "fuzz_folder.h"
#include "text/ascii.h"

namespace {

constexpr const char* kIniFile = "setup.ini";
constexpr std::size_t kMaxValueLength = 511;

[[noreturn]] void Fail(const std::string& what, const std::string& section, const std::string& key,
                       const std::string& result)
{
    std::cerr << "setup_file_fuzz: " << what << "\n  section '" << section << "' key '" << key << "'\n  result '"
              << result << "'\n";
    std::abort();
}

// A lookup with the checks that hold for any file: the length limit, a value
// found is part of the file, and a section or key name the file does not
// contain (in any case) cannot be found.
void Check(const std::string& file, const std::string& section, const std::string& key, const std::string& fallback)
{
    const std::string result = ReadIniString(section, key, fallback, kIniFile);
    if (result.size() > kMaxValueLength)
        Fail("longer than 511 characters", section, key, result);
    const std::string lowerFile = AsciiLowercase(file);
    const bool mayHold =
        lowerFile.find(AsciiLowercase(section)) != std::string::npos && lowerFile.find(AsciiLowercase(key)) != std::string::npos;
    if (!mayHold && result != fallback.substr(0, kMaxValueLength))
        Fail("a key the file does not hold did not give the default", section, key, result);
    if (result != fallback && file.find(result) == std::string::npos)
        Fail("the value is not in the file", section, key, result);
}

// A section or key name cut from the input: its length from one byte, its
// characters from what follows.
std::string NameFrom(std::string_view& input, int lengthBits)
{
    if (input.empty())
        return {};
    const std::size_t length = static_cast<unsigned char>(input.front()) & ((1u << lengthBits) - 1);
    input.remove_prefix(1);
    const std::string name(input.substr(0, length));
    input.remove_prefix(name.size());
    return name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file(reinterpret_cast<const char*>(data), size);
    const InFuzzFolder inFolder;
    WriteFile(kIniFile, file);

    // What the game asks for.
    Check(file, "Common", "id", "Unknown");
    for (int n = 0; n <= 4; ++n)
        Check(file, "Images", "i" + std::to_string(n), "Image " + std::to_string(n + 1));

    std::string_view input = file;
    const std::string section = NameFrom(input, 4);
    const std::string key = NameFrom(input, 4);
    Check(file, section, key, "DEFAULT");

    // A key is the text before the first "=" of its line, so one holding "="
    // or a line end is never found; a long default comes back cut.
    const std::string longDefault(600, 'd');
    for (const std::string& impossible : {key + "=", key + "\n"}) {
        const std::string result = ReadIniString(section, impossible, longDefault, kIniFile);
        if (result != longDefault.substr(0, kMaxValueLength))
            Fail("a key that cannot be in the file did not give the default cut to 511", section, impossible, result);
    }
    return 0;
}
