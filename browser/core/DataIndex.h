// Indexing SYLVANTO.DAT: checks its document and market chunks, takes the
// start page and builds PageIndex, one SLWord per "$issue" page.
#pragma once
#include <string>
#include <string_view>

#include "core/FreeMemory.h"

namespace sylvanto {

// Longest title or label part taken into an IndexText.
constexpr size_t kIndexPartChars = 30;

// The IndexText of a page from its title and label lines as read.
std::string MakeIndexText(std::string_view titleLine, std::string_view labelLine);

// Fills PageIndex, StartPageText and MarketText from the file at path.
// Returns "" when the file serves, else the message the program ends with.
// The gauge is asked before the first entry and whenever the index grows.
std::string IndexDataFile(const std::string& path, const FreeMemoryGauge& freeBytes = FreeMemoryBytes);

}  // namespace sylvanto

namespace sylvanto {

// Indexes DataPath; on any problem ends the program with its message.
void LoadDataFile();

}  // namespace sylvanto
