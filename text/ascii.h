#pragma once
// Letter case for the game's own keys and media commands. ASCII only, so
// they read the same whatever the user's locale (in a Turkish locale
// tolower('I') is not 'i').

#include <string>
#include <string_view>

inline char AsciiLower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

inline char AsciiUpper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

inline std::string AsciiLowercase(std::string_view text)
{
    std::string lower(text);
    for (char& ch : lower)
        ch = AsciiLower(ch);
    return lower;
}

inline std::string AsciiUppercase(std::string_view text)
{
    std::string upper(text);
    for (char& ch : upper)
        ch = AsciiUpper(ch);
    return upper;
}
