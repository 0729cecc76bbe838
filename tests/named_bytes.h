#pragma once
// A table case of input bytes, shown by its name.

#include <ostream>
#include <string>

struct NamedBytes {
    const char* name;
    std::string bytes;
};

inline void PrintTo(const NamedBytes& c, std::ostream* out)
{
    *out << c.name;
}
