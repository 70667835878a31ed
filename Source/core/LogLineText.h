// Makes every message printable text of bounded length before a log line is made of it:
// Engine::dist_sink passes each message through LineText before its children (the repeat
// filter, log.txt, the editor's log list) see it, so no caller can put raw bytes, control
// characters or a line break into the log, nor fill the disk with one huge line.
#pragma once

#include <spdlog/details/log_msg.h>

#include <cstddef>
#include <string>

namespace Engine::Logging {

inline constexpr std::size_t MaxMessageBytes = 4096;

// The message itself when it is well-formed UTF-8 without control characters and fits;
// otherwise a copy, its text held in `storage`, where
// - line feed, carriage return and tab are written "\n", "\r" and "\t", so a message stays
//   one line;
// - every other byte of a control character (C0, DEL, C1, the line and paragraph separators
//   U+2028 and U+2029) and every byte that starts no well-formed UTF-8 character is written
//   "\xHH" (two upper-case hex digits);
// - all other text, a backslash included, stays as it is;
// and the text is cut before the character or escape that would take it past MaxMessageBytes,
// the cut marked with the size the message had.
spdlog::details::log_msg LineText(const spdlog::details::log_msg& message, std::string& storage);

}  // namespace Engine::Logging
