// Share codes: a level file as a short URL-safe text (format version, compressed cells, checksum) and back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The format version the encoder writes; a code of a higher one was made by a newer game.
constexpr int kShareCodeVersion = 1;
// Codes longer than this are not read: no shared level needs one, and a bound keeps a pasted
// novel from costing time.
constexpr size_t kMaxShareCodeLength = 100000;

enum class ShareCodeError { None, Empty, Damaged, Newer, NotVersion4 };

// The one line a player sees for each failure.
const char* ShareCodeMessage(ShareCodeError error);

// The code of a version 4 level file's bytes; error NotVersion4 (and an empty code) for any
// other input, including a file cut short inside its header or cells.
std::string EncodeShareCode(const std::vector<uint8_t>& levelFile, ShareCodeError* error);

// The level file bytes a code stands for, exactly those it was made from. Spaces and line
// breaks are ignored, and a whole link is taken from its "level=" on. Fails (bytes empty) with
// Empty, Damaged or Newer.
std::vector<uint8_t> DecodeShareCode(const std::string& code, ShareCodeError* error);
