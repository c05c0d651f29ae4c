#include "core/DataIndex.h"
#include "core/FatalExit.h"
#include "core/State.h"

namespace sylvanto {

void LoadDataFile() {
    if (std::string message = IndexDataFile(DataPath); !message.empty()) FatalExit(0, message);
}

}  // namespace sylvanto
