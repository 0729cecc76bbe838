/*
 * Reads a file in binary mode into a string; an empty file gives an empty string, not nothing.
 */
#include "audio/file_bytes.h"

#include <fstream>
#include <iterator>

std::optional<std::string> ReadFileBytes(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    return bytes;
}
