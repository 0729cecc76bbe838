#pragma once
// TIFF files put together entry by entry, for layouts Qt does not write: a
// tile far larger than its picture, a size far beyond any picture, strips
// that end before their counts say, BigTIFF and either byte order.

#include <cstdint>
#include <string>
#include <vector>

// One entry of a directory: its tag, its type (3 short, 4 long, 16 BigTIFF's
// 8-byte long) and its values.
struct TiffEntry {
    int tag;
    int type;
    std::vector<std::uint64_t> values;
};

namespace tiff_file_detail {

inline void Put(std::string& out, std::uint64_t value, std::size_t size, bool littleEndian)
{
    for (std::size_t i = 0; i < size; ++i)
        out += static_cast<char>((value >> (8 * (littleEndian ? i : size - 1 - i))) & 0xFF);
}

} // namespace tiff_file_detail

// The offset of the data TiffFile puts after the file's header.
inline std::uint64_t TiffDataOffset(bool big = false)
{
    return big ? 16 : 8;
}

// A TIFF of one directory of these entries, in tag order: first its header,
// then data (at TiffDataOffset), then the directory, then the values too
// long to stand in their entries.
inline std::string TiffFile(const std::vector<TiffEntry>& entries, const std::string& data = {},
                            bool littleEndian = true, bool big = false)
{
    using tiff_file_detail::Put;
    const std::size_t countSize = big ? 8 : 2, entrySize = big ? 20 : 12, inPlace = big ? 8 : 4;
    const std::uint64_t directory = TiffDataOffset(big) + data.size() + (data.size() & 1);
    std::string file = littleEndian ? "II" : "MM";
    Put(file, big ? 43 : 42, 2, littleEndian);
    if (big) {
        Put(file, 8, 2, littleEndian);
        Put(file, 0, 2, littleEndian);
    }
    Put(file, directory, inPlace, littleEndian);
    file += data;
    if (data.size() & 1)
        file += '\0';
    Put(file, entries.size(), countSize, littleEndian);
    const std::uint64_t valuesAt = directory + countSize + entries.size() * entrySize + inPlace;
    std::string values;
    for (const TiffEntry& entry : entries) {
        Put(file, static_cast<std::uint64_t>(entry.tag), 2, littleEndian);
        Put(file, static_cast<std::uint64_t>(entry.type), 2, littleEndian);
        Put(file, entry.values.size(), inPlace, littleEndian);
        const std::size_t size = entry.type == 3 ? 2 : entry.type == 4 ? 4 : 8;
        std::string stored;
        for (const std::uint64_t value : entry.values)
            Put(stored, value, size, littleEndian);
        if (stored.size() <= inPlace) {
            stored.resize(inPlace, '\0');
            file += stored;
        } else {
            Put(file, valuesAt + values.size(), inPlace, littleEndian);
            values += stored;
        }
    }
    Put(file, 0, inPlace, littleEndian); // no next directory
    return file + values;
}
