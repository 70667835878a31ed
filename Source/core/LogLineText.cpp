#include "core/LogLineText.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

namespace Engine::Logging {

namespace {

// The length of the well-formed UTF-8 character that starts `text` (not empty), its code point
// in `codePoint`; 0 when the first byte starts none: a stray continuation byte, an overlong
// form, a surrogate, a code point past U+10FFFF or a sequence cut short.
std::size_t CharacterLength(std::string_view text, char32_t& codePoint)
{
    const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t least = 0;  // the smallest code point of that length: below it the form is overlong
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        least = 0x80;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        least = 0x800;
        codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        least = 0x10000;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
    }
    if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

// Characters that break a line or steer a terminal, though well-formed.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

// How many bytes at the start of `text` (not empty) are written as they are: the length of its
// first character, or 0 when that must be written escaped, its first `escaped` bytes then.
std::size_t KeptLength(std::string_view text, std::size_t& escaped)
{
    char32_t codePoint = 0;
    const std::size_t length = CharacterLength(text, codePoint);
    if (length > 0 && !IsControl(codePoint))
        return length;
    // A well-formed control character goes whole; a malformed byte alone, and the next
    // character is looked for from the byte after it.
    escaped = length > 0 ? length : 1;
    return 0;
}

// The common case, checked first: thousands of messages in a level load, nearly all plain
// ASCII. Eight bytes at a time: a byte of 0x80 or above has its high bit set in the word, one
// below 0x20 in `low`, 0x7F in `del` (the usual tests for a byte below a value and for a zero
// byte; they only ever err on a word that holds a byte they are right about).
bool IsPrintableAscii(std::string_view text)
{
    constexpr std::uint64_t Ones = 0x0101010101010101u;
    constexpr std::uint64_t Highs = 0x8080808080808080u;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, sizeof word);
        const std::uint64_t low = (word - 0x20 * Ones) & ~word;
        const std::uint64_t notDel = word ^ (0x7F * Ones);
        const std::uint64_t del = (notDel - Ones) & ~notDel;
        if (((word | low | del) & Highs) != 0)
            return false;
    }
    for (; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x20 || byte >= 0x7F)
            return false;
    }
    return true;
}

bool NeedsNoChange(std::string_view text)
{
    if (IsPrintableAscii(text))
        return true;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t escaped = 0;
        const std::size_t kept = KeptLength(text.substr(at), escaped);
        if (kept == 0)
            return false;
        at += kept;
    }
    return true;
}

void AppendEscaped(unsigned char byte, std::string& out)
{
    switch (byte) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: fmt::format_to(std::back_inserter(out), "\\x{:02X}", byte);
    }
}

}  // namespace

spdlog::details::log_msg LineText(const spdlog::details::log_msg& message, std::string& storage)
{
    const std::string_view text(message.payload.data(), message.payload.size());
    if (text.size() <= MaxMessageBytes && NeedsNoChange(text))
        return message;

    storage.clear();
    std::string piece;  // one character or its escapes: a few bytes, no allocation
    bool cut = false;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t escaped = 0;
        const std::size_t kept = KeptLength(text.substr(at), escaped);
        piece.assign(text.substr(at, kept));
        for (std::size_t i = 0; i < escaped; ++i)
            AppendEscaped(static_cast<unsigned char>(text[at + i]), piece);
        // Never half a character or half an escape: the cut comes before the whole piece.
        if (storage.size() + piece.size() > MaxMessageBytes) {
            cut = true;
            break;
        }
        storage += piece;
        at += kept + escaped;
    }
    if (cut)
        storage += fmt::format(" [... cut: the message had {} bytes]", text.size());

    spdlog::details::log_msg line = message;
    line.payload = spdlog::string_view_t(storage.data(), storage.size());
    return line;
}

}  // namespace Engine::Logging
