/*
 * Cuts the setup id to a short application id, percent-encodes that into the homepage's query, and
 * hands an address to a separate desktop process.
 */
#include "files/homepage.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace {

constexpr std::size_t kIdCharacters = 10;

// The first n characters of UTF-8 text, never splitting a character.
std::string FirstCharacters(const std::string& text, std::size_t n)
{
    std::size_t end = 0;
    for (std::size_t count = 0; end < text.size(); ++end) {
        const bool startsCharacter = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
        // Continuation bytes are not counted, so the cut falls just before character n + 1: for n
        // = 2, "aéb" ends after 3 bytes.
        if (startsCharacter && count++ == n)
            break;
    }
    return text.substr(0, end);
}

} // namespace

std::string EncodeForUrl(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char ch : text) {
        // Unsigned, since a negative char shifted right would index before kHex: 0xC3 must give 12
        // and 3, written %C3.
        const auto byte = static_cast<unsigned char>(ch);
        const bool unreserved = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                                ch == '-' || ch == '.' || ch == '_' || ch == '~';
        if (unreserved) {
            encoded.push_back(ch);
        } else {
            encoded.push_back('%');
            encoded.push_back(kHex[byte >> 4]);
            encoded.push_back(kHex[byte & 0x0F]);
        }
    }
    return encoded;
}

// An id of fewer characters is used whole.
std::string AppId(const std::string& setupId) { return "swivlet_" + FirstCharacters(setupId, kIdCharacters); }

std::string HomepageUrl(const std::string& appId)
{
    return std::string(kHomepageAddress) + "?from_" + EncodeForUrl(appId);
}

void OpenAddress(const std::string& address)
{
    // A detached start leaves no child behind to reap.
    QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromStdString(address)});
}
