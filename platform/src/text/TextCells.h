// The text screen's memory, for the backends that present it.
#pragma once
#include <platform/TextScreen.h>

namespace plat::detail {

const bios::Cell* TextCells();  // kTextRows * kTextCols cells, row by row

}  // namespace plat::detail
